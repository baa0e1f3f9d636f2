#pragma once
// The marks of one grid, by the grid's own cell numbers, and the head captions
// of the own grid. Every change is told to the view, so the screen repaints
// just that cell.
#include "BoardView.h"
#include "GridGeometry.h"

#include <array>

namespace kestrova {

enum class GridSide { Own, Target };

class MarkGrid {
public:
    constexpr MarkGrid(GridGeometry geometry, GridSide side) : geometry_(geometry), side_(side) {}

    const GridGeometry& Geometry() const { return geometry_; }

    // May be null; the grid is repainted through it from then on.
    void SetView(BoardView* view) { view_ = view; }
    BoardView* View() const { return view_; }

    // Unmarked and no caption for numbers off the grid.
    CellMark Mark(int cell) const { return geometry_.IsCell(cell) ? marks_[Slot(cell)] : CellMark::Unmarked; }
    CellMark Mark(int column, int row) const {
        return geometry_.OnGrid(column, row) ? Mark(geometry_.CellOf(column, row)) : CellMark::Unmarked;
    }
    int Caption(int cell) const { return geometry_.IsCell(cell) ? captions_[Slot(cell)] : 0; }
    // Cells off the grid are never unstruck: nobody strikes them.
    bool IsUnstruck(int cell) const { return geometry_.IsCell(cell) && kestrova::IsUnstruck(Mark(cell)); }
    bool IsUnstruck(int column, int row) const {
        return geometry_.OnGrid(column, row) && kestrova::IsUnstruck(Mark(column, row));
    }
    bool HasStrikeMarks() const {
        for (int cell = geometry_.firstCell; cell <= geometry_.LastCell(); ++cell)
            if (!IsUnstruck(cell)) return true;
        return false;
    }

    // Numbers off the grid are ignored; an unchanged cell is not repainted.
    void SetMark(int cell, CellMark mark) { Set(cell, mark, Caption(cell)); }
    void SetCaption(int cell, int caption) { Set(cell, Mark(cell), caption); }
    void Set(int cell, CellMark mark, int caption) {
        if (!geometry_.IsCell(cell)) return;
        const int slot = Slot(cell);
        if (marks_[slot] == mark && captions_[slot] == caption) return;
        marks_[slot] = mark;
        captions_[slot] = caption;
        Show(cell);
    }

    // Every cell Unmarked without caption; repaints every cell when repaint.
    void Clear(bool repaint = true) {
        marks_.fill(CellMark::Unmarked);
        captions_.fill(0);
        if (repaint) ShowAll();
    }
    void ShowAll() const {
        for (int cell = geometry_.firstCell; cell <= geometry_.LastCell(); ++cell) Show(cell);
    }
    void Show(int cell) const {
        if (!view_ || !geometry_.IsCell(cell)) return;
        if (side_ == GridSide::Own)
            view_->ShowOwnCell(cell, marks_[Slot(cell)], captions_[Slot(cell)]);
        else
            view_->ShowTargetCell(cell, marks_[Slot(cell)]);
    }
    void PlayCue(StrikeResult result) const {
        if (view_ && result != StrikeResult::Miss) view_->PlayCue(result);
    }

private:
    int Slot(int cell) const { return cell - geometry_.firstCell; }

    GridGeometry geometry_;
    GridSide side_;
    std::array<CellMark, kMaxCellSlots> marks_{};
    std::array<int, kMaxCellSlots> captions_{};
    BoardView* view_ = nullptr;
};

}  // namespace kestrova

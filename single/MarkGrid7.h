#pragma once
// The 49 marks of one 7x7 grid, by cell number. Every change is told to the
// listener so the screen can repaint that one cell.
#include "Aircraft.h"
#include "Board7.h"

#include <array>
#include <functional>

namespace kestrova {

class MarkGrid7 {
public:
    using Listener = std::function<void(int cell, CellMark mark)>;

    // Unmarked for numbers off the grid.
    CellMark Mark(int cell) const { return IsCell7(cell) ? marks_[cell] : CellMark::Unmarked; }
    CellMark Mark(int column, int row) const {
        return OnGrid7(column, row) ? marks_[CellOf7(column, row)] : CellMark::Unmarked;
    }
    bool IsUnstruck(int cell) const { return kestrova::IsUnstruck(Mark(cell)); }
    bool IsUnstruck(int column, int row) const { return kestrova::IsUnstruck(Mark(column, row)); }

    // Numbers off the grid are ignored.
    void SetMark(int cell, CellMark mark);
    void Clear();  // every cell Unmarked

    void SetListener(Listener listener) { listener_ = std::move(listener); }

private:
    std::array<CellMark, kCells7 + 1> marks_{};  // [0] unused
    Listener listener_;
};

}  // namespace kestrova

#pragma once
// One square grid's cell numbers: column 1 is the left edge, row 1 the bottom
// row, cells numbered row by row from the bottom-left corner starting at
// firstCell (1 on the 7x7 grids, 0 on the 9x9 grids).
#include "Aircraft.h"

namespace kestrova {

struct GridGeometry {
    int size;
    int firstCell;

    constexpr int CellCount() const { return size * size; }
    constexpr int LastCell() const { return firstCell + CellCount() - 1; }
    constexpr int CellOf(int column, int row) const { return size * (row - 1) + (column - 1) + firstCell; }
    constexpr int ColumnOf(int cell) const { return (cell - firstCell) % size + 1; }
    constexpr int RowOf(int cell) const { return (cell - firstCell) / size + 1; }
    constexpr CellPos PosOf(int cell) const { return {ColumnOf(cell), RowOf(cell)}; }

    constexpr bool IsCell(int cell) const { return cell >= firstCell && cell <= LastCell(); }
    constexpr bool OnGrid(int column, int row) const {
        return column >= 1 && column <= size && row >= 1 && row <= size;
    }

    // All ten cells of the aircraft lie on the grid.
    constexpr bool Fits(int headColumn, int headRow, Orientation o) const {
        const int oi = static_cast<int>(o);
        if (oi < 1 || oi > 4) return false;
        for (const CellPos& p : Footprint(headColumn, headRow, o))
            if (!OnGrid(p.column, p.row)) return false;
        return true;
    }
    constexpr bool Fits(const Aircraft& a) const { return Fits(a.headColumn, a.headRow, a.orientation); }

    // One of the aircraft's cells is this cell. Cells off the grid never
    // match, so a number cannot alias across an edge.
    constexpr bool Covers(const Aircraft& a, int cell) const {
        if (!IsCell(cell)) return false;
        const CellPos target = PosOf(cell);
        for (const CellPos& p : Footprint(a))
            if (p == target) return true;
        return false;
    }

    // The two aircraft have a cell of the grid in common.
    constexpr bool Share(const Aircraft& a, const Aircraft& b) const {
        for (const CellPos& p : Footprint(a))
            if (OnGrid(p.column, p.row) && Covers(b, CellOf(p.column, p.row))) return true;
        return false;
    }
};

inline constexpr GridGeometry kGrid7{7, 1};
inline constexpr GridGeometry kGrid9{9, 0};

// Arrays indexed by cell number: large enough for either grid's numbering.
inline constexpr int kMaxCellSlots = 81 + 1;

}  // namespace kestrova

#pragma once
// Cell numbers of the 9x9 grids: column 1 is the left edge, row 1 the bottom
// row, and cells are numbered 0 to 80 row by row from the bottom-left corner.
#include "single/Aircraft.h"

namespace kestrova::board9 {

constexpr int kGridSize = 9;
constexpr int kCellCount = 81;

constexpr int CellOf(int column, int row) { return 9 * (row - 1) + (column - 1); }
constexpr int ColumnOf(int cell) { return cell % 9 + 1; }
constexpr int RowOf(int cell) { return cell / 9 + 1; }

constexpr bool IsCell(int cell) { return cell >= 0 && cell < kCellCount; }

constexpr bool OffGrid(int column, int row) {
    return column < 1 || column > kGridSize || row < 1 || row > kGridSize;
}

constexpr bool AircraftOffGrid(int headColumn, int headRow, Orientation o) {
    for (const CellPos& p : Footprint(headColumn, headRow, o))
        if (OffGrid(p.column, p.row)) return true;
    return false;
}

constexpr bool AircraftOffGrid(const Aircraft& a) {
    return AircraftOffGrid(a.headColumn, a.headRow, a.orientation);
}

constexpr int HeadCell(const Aircraft& a) { return CellOf(a.headColumn, a.headRow); }

constexpr Aircraft AircraftAt(int headCell, Orientation o) {
    return Aircraft{ColumnOf(headCell), RowOf(headCell), o};
}

// True when one of the aircraft's ten cells is this cell. Footprint cells off
// the grid never match, so a cell number cannot alias across an edge.
constexpr bool CoversCell(const Aircraft& a, int cell) {
    for (const CellPos& p : Footprint(a))
        if (!OffGrid(p.column, p.row) && CellOf(p.column, p.row) == cell) return true;
    return false;
}

// Two aircraft that both lie on the grid and share no cell.
constexpr bool LegalLayout(const Aircraft& first, const Aircraft& second) {
    if (AircraftOffGrid(first) || AircraftOffGrid(second)) return false;
    for (const CellPos& p : Footprint(first))
        if (board9::CoversCell(second, CellOf(p.column, p.row))) return false;
    return true;
}

}  // namespace kestrova::board9

#pragma once
// Cell numbers of the 9x9 grids: column 1 is the left edge, row 1 the bottom
// row, and cells are numbered 0 to 80 row by row from the bottom-left corner.
#include "Aircraft.h"
#include "BoardRules.h"
#include "GridGeometry.h"

namespace kestrova {

constexpr int kCellCount = kGrid9.CellCount();

constexpr int CellOf(int column, int row) { return kGrid9.CellOf(column, row); }
constexpr int ColumnOf(int cell) { return kGrid9.ColumnOf(cell); }
constexpr int RowOf(int cell) { return kGrid9.RowOf(cell); }

constexpr bool IsCell(int cell) { return kGrid9.IsCell(cell); }

constexpr bool OffGrid(int column, int row) { return !kGrid9.OnGrid(column, row); }

constexpr bool AircraftOffGrid(int headColumn, int headRow, Orientation o) {
    return !kGrid9.Fits(headColumn, headRow, o);
}
constexpr bool AircraftOffGrid(const Aircraft& a) { return !kGrid9.Fits(a); }

constexpr int HeadCell(const Aircraft& a) { return CellOf(a.headColumn, a.headRow); }

// True when one of the aircraft's ten cells is this cell. Footprint cells off
// the grid never match, so a cell number cannot alias across an edge.
constexpr bool CoversCell(const Aircraft& a, int cell) { return kGrid9.Covers(a, cell); }

// Two aircraft that both lie on the grid and share no cell.
constexpr bool LegalLayout(const Aircraft& first, const Aircraft& second) {
    return kGrid9.Fits(first) && kGrid9.Fits(second) && !kGrid9.Share(first, second);
}

// Two aircraft, heads on cells 76 and 31 (columns 5, rows 9 and 4), both
// nose up; each turned about its body cell; the heads show "1号" and "2号".
inline constexpr BoardRules kBoard9{
    .geometry = kGrid9,
    .aircraftCount = 2,
    .defaultLayout = {{{5, 9, Orientation::NoseUp}, {5, 4, Orientation::NoseUp}}},
    .pivot = TurnPivot::BodyCell,
    .headCaptions = true,
};

}  // namespace kestrova

#pragma once
// Geometry of the 7x7 grids: cell numbers 1..49 (row 1 at the bottom), the
// legal placements of one aircraft and what a strike on it gives.
#include "Aircraft.h"

#include <array>

namespace kestrova {

constexpr int kGrid7 = 7;
constexpr int kCells7 = 49;
constexpr int kPlacements7 = 48;

constexpr int CellOf7(int column, int row) { return 7 * (row - 1) + column; }
constexpr int ColumnOf7(int cell) { return (cell - 1) % 7 + 1; }
constexpr int RowOf7(int cell) { return (cell - 1) / 7 + 1; }
constexpr bool OnGrid7(int column, int row) {
    return column >= 1 && column <= 7 && row >= 1 && row <= 7;
}
constexpr bool IsCell7(int cell) { return cell >= 1 && cell <= kCells7; }

// All ten footprint cells lie in columns 1..7 and rows 1..7.
bool FitsGrid7(int headColumn, int headRow, Orientation o);
inline bool FitsGrid7(const Aircraft& a) { return FitsGrid7(a.headColumn, a.headRow, a.orientation); }

bool CoversCell(const Aircraft& a, CellPos cell);
bool CoversCell(const Aircraft& a, int cell7);

// HeadHit on the head, BodyHit on the other nine cells, Miss elsewhere.
StrikeResult StrikeResultAt(const Aircraft& a, CellPos cell);
StrikeResult StrikeResultAt(const Aircraft& a, int cell7);

// Head at cell 32 (column 4, row 5), nose up.
constexpr Aircraft DefaultOwnAircraft{4, 5, Orientation::NoseUp};

// The 48 legal placements, by head column, then head row, then orientation
// (the order of headId = 10 * column + row, orientation inside).
const std::array<Aircraft, kPlacements7>& LegalPlacements7();

}  // namespace kestrova

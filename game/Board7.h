#pragma once
// The 7x7 grids: cell numbers 1..49 (row 1 at the bottom), the legal
// placements of one aircraft and what a strike on it gives.
#include "Aircraft.h"
#include "BoardRules.h"
#include "GridGeometry.h"
#include "StrikeResult.h"

#include <array>

namespace kestrova {

constexpr int kCells7 = 49;
constexpr int kPlacements7 = 48;
// 49 cells padded to whole vector lanes for the weight sums.
constexpr int kPaddedCells7 = 56;
static_assert(kGrid7.CellCount() == kCells7);

constexpr int CellOf7(int column, int row) { return kGrid7.CellOf(column, row); }
constexpr int ColumnOf7(int cell) { return kGrid7.ColumnOf(cell); }
constexpr int RowOf7(int cell) { return kGrid7.RowOf(cell); }
constexpr bool OnGrid7(int column, int row) { return kGrid7.OnGrid(column, row); }
constexpr bool IsCell7(int cell) { return kGrid7.IsCell(cell); }

// All ten footprint cells lie in columns 1..7 and rows 1..7.
constexpr bool FitsGrid7(int headColumn, int headRow, Orientation o) { return kGrid7.Fits(headColumn, headRow, o); }
constexpr bool FitsGrid7(const Aircraft& a) { return kGrid7.Fits(a); }

// HeadHit on the head, BodyHit on the other nine cells, Miss elsewhere.
StrikeResult StrikeResultAt(const Aircraft& a, CellPos cell);
StrikeResult StrikeResultAt(const Aircraft& a, int cell7);

// Head at cell 32 (column 4, row 5), nose up.
constexpr Aircraft DefaultOwnAircraft{4, 5, Orientation::NoseUp};

// One aircraft, turned about the centre cell (4, 4), no head caption.
inline constexpr BoardRules kBoard7{
    .geometry = kGrid7,
    .aircraftCount = 1,
    .defaultLayout = {{DefaultOwnAircraft}},
    .pivot = TurnPivot::GridCentre,
    .headCaptions = false,
};

// The 48 legal placements, by head column, then head row, then orientation
// (the order of headId = 10 * column + row, orientation inside).
const std::array<Aircraft, kPlacements7>& LegalPlacements7();

}  // namespace kestrova

#pragma once
// The 120 legal placements of one aircraft on the 9x9 grid, numbered 1 to 120
// in four blocks of 30 (nose up, right, down, left). Numbers outside 1..120
// decode to orientation 0 at (0, 0) and cover no cell.
#include "game/Board9.h"

#include <array>

namespace kestrova::ai {

constexpr int kPlacementCount = 120;

constexpr bool IsPlacement(int n) { return n >= 1 && n <= kPlacementCount; }

constexpr int PlacementOrientation(int n) { return IsPlacement(n) ? (n - 1) / 30 + 1 : 0; }

constexpr int PlacementHeadColumn(int n) {
    if (!IsPlacement(n)) return 0;
    if (n <= 30) return (n - 1) % 5 + 3;
    if (n <= 60) return 9 - (n - 31) / 5;
    if (n <= 90) return 7 - (n - 1) % 5;
    return (n - 91) / 5 + 1;
}

constexpr int PlacementHeadRow(int n) {
    if (!IsPlacement(n)) return 0;
    if (n <= 30) return 9 - (n - 1) / 5;
    if (n <= 60) return 7 - (n - 1) % 5;
    if (n <= 90) return (n - 61) / 5 + 1;
    return (n - 1) % 5 + 3;
}

// Placement n as an aircraft; only meaningful for 1..120.
constexpr Aircraft PlacementAircraft(int n) {
    return Aircraft{PlacementHeadColumn(n), PlacementHeadRow(n),
                    static_cast<Orientation>(IsPlacement(n) ? PlacementOrientation(n) : 1)};
}

// The ten cell numbers of placement n, head first (n must be 1..120).
using PlacementCells = std::array<int, 10>;
const PlacementCells& CellsOfPlacement(int n);

}  // namespace kestrova::ai

#pragma once
// What a game's own grid holds: its geometry, how many aircraft stand on it
// and where they stand when a round is prepared, the cell a quarter turn
// turns an aircraft about, and whether the heads carry their numbers.
#include "Aircraft.h"
#include "GridGeometry.h"

#include <array>

namespace kestrova {

// A quarter turn moves the head clockwise about the grid's centre cell, or
// about the aircraft's own body cell (two behind the head).
enum class TurnPivot { GridCentre, BodyCell };

inline constexpr int kMaxAircraft = 2;

struct BoardRules {
    GridGeometry geometry;
    int aircraftCount = 1;
    // The first aircraftCount of them.
    std::array<Aircraft, kMaxAircraft> defaultLayout{};
    TurnPivot pivot = TurnPivot::BodyCell;
    // Each head shows its aircraft's number ("1号", "2号").
    bool headCaptions = false;
};

}  // namespace kestrova

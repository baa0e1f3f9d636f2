#pragma once
// How many live candidates cover each cell of the player's grid, as single
// precision sums (a head counts 1.01, another footprint cell 1).
#include "game/Board7.h"

#include <array>

namespace kestrova::ai {

struct Coverage7 {
    // By cell number 1..49; [0] and the padding stay 0.
    alignas(32) std::array<float, kPaddedCells7> cells{};

    float At(int column, int row) const { return OnGrid7(column, row) ? cells[CellOf7(column, row)] : 0.0f; }
    float OfCell(int cell) const { return IsCell7(cell) ? cells[cell] : 0.0f; }
};

}  // namespace kestrova::ai

#pragma once
// The computer's choice of the cell it strikes next on the player's 7x7
// grid, one rule per level. Every rule reads the player's grid only to tell
// struck from unstruck cells.
#include "CandidateTable7.h"
#include "game/Level.h"
#include "game/RandomSource.h"

#include <optional>

namespace kestrova::ai {

// Low: PickRandomCell. Middle: PickBestHeadCell. High: PickSplittingCell,
// PickBestHeadCell once at most four candidates are left, and PickOpeningCell
// for the first strike of a round (then openingDone is set).
// Empty only when no rule can find a cell (never during a round).
std::optional<CellPos> ChooseTarget7(Level level, const MarkGrid& own, const CandidateTable7& table,
                                     bool& openingDone, RandomSource& random);

// A uniformly drawn unstruck cell, column then row, drawn again while struck.
std::optional<CellPos> PickRandomCell(const MarkGrid& own, RandomSource& random);

// The head-capable cell (coverage not whole) of highest coverage, the first
// met from row 7 down and column 1 up winning ties.
std::optional<CellPos> PickBestHeadCell(const Coverage7& coverage);

// The cell whose coverage lies nearest liveCount / 2 (columns outer, rows
// inner, first wins), then a tie-break by a drawn cell number among the
// cells with exactly that coverage.
CellPos PickSplittingCell(const Coverage7& coverage, int liveCount, RandomSource& random);

// A random cell near the centre (one time in ten PickEdgeOpeningCell),
// unstruck and of coverage above 2.
std::optional<CellPos> PickOpeningCell(const MarkGrid& own, const Coverage7& coverage, RandomSource& random);

// Column and row each 1, 7 or 3 (1/4, 1/2, 1/4), drawn again until the
// coverage is above 2.
std::optional<CellPos> PickEdgeOpeningCell(const Coverage7& coverage, RandomSource& random);

// 2r + 1 rounded half to even, then 2 read as 7.
int EdgeOpeningCoordinate(double r);

}  // namespace kestrova::ai

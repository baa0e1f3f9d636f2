/*
 * Picks the computer's next cell from the coverage map, the player's struck marks and random
 * draws. ChooseTarget7 selects the rules by level; at the highest level later rules overwrite the
 * choice of earlier ones, so their order is their priority. The drawing rules repeat until a cell
 * fits, and therefore first check that one exists. Struck cells have coverage 0 in the map from
 * ComputeCoverage, which keeps them out wherever a rule demands positive coverage.
 */
#include "ChooseTarget7.h"

#include <cmath>

namespace kestrova::ai {

namespace {
// The comparison is strict: two body weights make exactly 2 and fail, while one head and one body
// make about 2.01 and pass.
constexpr float kOpeningCoverage = 2.0f;

// An edge opening coordinate one cell inward: 7 becomes 6, 1 becomes 2.
int PullInward(int v) { return v == 7 ? 6 : v == 1 ? 2 : v; }

bool OpeningAcceptable(const MarkGrid& own, const Coverage7& coverage, int column, int row) {
    return own.IsUnstruck(column, row) && coverage.At(column, row) > kOpeningCoverage;
}

// The repetitions below end only if some cell they can reach is acceptable;
// on a fresh table that always holds, but a loop must never spin for good.
bool AnyEdgeOpeningCell(const Coverage7& coverage) {
    // These are the values EdgeOpeningCoordinate can return for draws from 0 to 1, so the nine
    // pairs are the cells PickEdgeOpeningCell can reach. Change both together.
    constexpr int kValues[3] = {1, 3, 7};
    for (int c : kValues) {
        for (int r : kValues) {
            if (coverage.At(c, r) > kOpeningCoverage) return true;
        }
    }
    return false;
}

bool AnyCentralOpeningCell(const MarkGrid& own, const Coverage7& coverage) {
    for (int c = 2; c <= 6; ++c) {
        for (int r = 2; r <= 6; ++r) {
            // The four corners of the inner square don't count, since PickOpeningCell draws the
            // row differently for the outer columns.
            const bool corner = (c == 2 || c == 6) && (r == 2 || r == 6);
            if (!corner && OpeningAcceptable(own, coverage, c, r)) return true;
        }
    }
    return false;
}
}  // namespace

std::optional<CellPos> ChooseTarget7(Level level, const MarkGrid& own, const CandidateTable7& table,
                                     bool& openingDone, RandomSource& random) {
    switch (level) {
    case Level::Low:
        return PickRandomCell(own, random);
    case Level::Middle: {
        // With no head-capable cell left in the coverage, the level falls back to a random strike.
        if (auto best = PickBestHeadCell(table.ComputeCoverage(own))) return best;
        return PickRandomCell(own, random);
    }
    case Level::High:
    default: {
        const Coverage7 coverage = table.ComputeCoverage(own);
        const int liveCount = CandidateTable7::ComputeLiveCount(coverage);
        // This runs even when a later rule replaces its result, so it always uses up its random
        // draw. It also guarantees that this level returns a cell.
        std::optional<CellPos> choice = PickSplittingCell(coverage, liveCount, random);
        if (liveCount <= 4) {
            if (auto best = PickBestHeadCell(coverage)) choice = best;
        }
        if (!openingDone) {
            if (auto opening = PickOpeningCell(own, coverage, random)) choice = opening;
            // Set even if no opening cell was found, so the opening is tried once per round.
            openingDone = true;
        }
        return choice;
    }
    }
}

std::optional<CellPos> PickRandomCell(const MarkGrid& own, RandomSource& random) {
    bool anyUnstruck = false;
    for (int n = 1; n <= kCells7 && !anyUnstruck; ++n) anyUnstruck = own.IsUnstruck(n);
    // Without this exit the loop below would never end on a fully struck grid.
    if (!anyUnstruck) return std::nullopt;
    for (;;) {
        random.Reseed();
        const int column = DrawWhole(random, kGrid7.size, 1);
        const int row = DrawWhole(random, kGrid7.size, 1);
        if (OnGrid7(column, row) && own.IsUnstruck(column, row)) return CellPos{column, row};
    }
}

std::optional<CellPos> PickBestHeadCell(const Coverage7& coverage) {
    std::optional<CellPos> choice;
    float bestCoverage = 0.0f;
    for (int row = kGrid7.size; row >= 1; --row) {
        for (int column = 1; column <= kGrid7.size; ++column) {
            const float c = coverage.At(column, row);
            // Body weights add up to whole numbers and only head weights leave a fraction. A cell
            // at 3.01 can hold a head and beats one at 5, which cannot.
            const bool headCapable = c != std::floor(c);
            if (headCapable && c > bestCoverage) {
                choice = CellPos{column, row};
                bestCoverage = c;
            }
        }
    }
    return choice;
}

CellPos PickSplittingCell(const Coverage7& coverage, int liveCount, RandomSource& random) {
    // A cell covered by half the candidates leaves about half of them after either a miss or a
    // body hit: with 20 live and coverage 10, ten remain both ways.
    const float half = static_cast<float>(liveCount) / 2.0f;
    CellPos choice{1, 1};
    float bestCoverage = coverage.At(1, 1);
    float d = std::fabs(bestCoverage - half);
    for (int column = 1; column <= kGrid7.size; ++column) {
        for (int row = 1; row <= kGrid7.size; ++row) {
            const float c = coverage.At(column, row);
            const float e = std::fabs(c - half);
            if (e < d) {
                choice = CellPos{column, row};
                bestCoverage = c;
                d = e;
            }
        }
    }
    // Among the cells of exactly that coverage, the highest numbered one not
    // above a drawn cell number takes over; those on the other side of half
    // take no part.
    random.Reseed();
    const int drawnCell = DrawWhole(random, kCells7, 1);
    // If the equal cells are 12, 20 and 33, a draw of 25 ends on 20, while a draw of 5 keeps the
    // cell found by the scan.
    for (int m = 1; m <= drawnCell && m <= kCells7; ++m) {
        if (coverage.OfCell(m) == bestCoverage) choice = CellPos{ColumnOf7(m), RowOf7(m)};
    }
    return choice;
}

std::optional<CellPos> PickOpeningCell(const MarkGrid& own, const Coverage7& coverage, RandomSource& random) {
    const bool edgePossible = AnyEdgeOpeningCell(coverage);
    // One reachable kind of cell is enough for the loop to end: the edge branch is skipped when it
    // has none, and otherwise it returns at once.
    if (!edgePossible && !AnyCentralOpeningCell(own, coverage)) return std::nullopt;
    for (;;) {
        random.Reseed();
        if (100.0 * random.Next() >= 90.0) {
            if (edgePossible) return PickEdgeOpeningCell(coverage, random);
            continue;
        }
        const int column = DrawWhole(random, kGrid7.size, 1);
        const int row = (column < 3 || column > 5) ? DrawWhole(random, 3, 3) : DrawWhole(random, kGrid7.size, 1);
        // Drawn columns 1 and 2 both end at 2, and 6 and 7 both at 6.
        const CellPos cell{PullInward(column), PullInward(row)};
        if (OpeningAcceptable(own, coverage, cell.column, cell.row)) return cell;
    }
}

std::optional<CellPos> PickEdgeOpeningCell(const Coverage7& coverage, RandomSource& random) {
    if (!AnyEdgeOpeningCell(coverage)) return std::nullopt;
    for (;;) {
        random.Reseed();
        const int column = EdgeOpeningCoordinate(random.Next());
        const int row = EdgeOpeningCoordinate(random.Next());
        if (coverage.At(column, row) > kOpeningCoverage) return CellPos{column, row};
    }
}

int EdgeOpeningCoordinate(double r) {
    const double x = 2.0 * r + 1.0;
    const double below = std::floor(x);
    const double fraction = x - below;
    double rounded = fraction > 0.5 ? below + 1.0 : below;
    // At an exact half the even neighbour wins: r = 0.25 gives 1.5 and r = 0.75 gives 2.5, and
    // both become 2, hence 7. By contrast 0.1 gives 1 and 0.9 gives 3.
    if (fraction == 0.5 && std::fmod(below, 2.0) != 0.0) rounded = below + 1.0;
    const int v = static_cast<int>(rounded);
    return v == 2 ? 7 : v;
}

}  // namespace kestrova::ai

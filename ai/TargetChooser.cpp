/*
 * Picks the computer's next cell from the coverage sums of the live layouts and the player's
 * marks, and leaves it in the target fields for the caller to read. Middle and High first scan the
 * grid for a best coverage, then make a random-length pass that may move the target to a later
 * cell of equal coverage. Both share bestCoverage_, so the strategy run last decides target and
 * coverage alike.
 */
#include "TargetChooser.h"

#include <cmath>

namespace kestrova::ai {

namespace {
// A whole sum means no head can lie there: three bodies give 3.0, a head and two bodies 3.00005.
// Even 2352 heads add only about 0.118, so the fraction never wraps to a whole number.
bool IsWhole(double x) { return std::floor(x) == x; }
float Single(double x) { return static_cast<float>(x); }

// R = floor(80 r) + 1, kept on the grid whatever the source gives.
int TiePassEnd(RandomSource& rng) {
    // Cells are numbered 0..80, so the clamp keeps the tie pass from reading past the last one.
    const int r = DrawWhole(rng, 80, 1);
    return r < 1 ? 1 : (r > 80 ? 80 : r);
}

}  // namespace

void TargetChooser::Take(int cell) {
    targetColumn_ = ColumnOf(cell);
    targetRow_ = RowOf(cell);
}

void TargetChooser::ChooseComputerTarget(Level level, const CandidateLayouts& knowledge,
                                         const MarkGrid& own, RandomSource& rng) {
    switch (level) {
    case Level::High:
        ChooseSplittingTarget(knowledge, own, rng);
        // With few layouts left this second choice replaces the splitting one, whose draws have
        // already been taken from rng.
        if (knowledge.LiveLayouts() <= 4) ChooseDensestHeadTarget(knowledge, own, rng);
        break;
    case Level::Middle: ChooseDensestHeadTarget(knowledge, own, rng); break;
    case Level::Low:
    default: ChooseRandomTarget(own, rng); break;
    }
}

void TargetChooser::ChooseRandomTarget(const MarkGrid& own, RandomSource& rng) {
    bool any = false;
    // Without an unstruck cell the redraws below could never succeed.
    for (int cell = 0; cell < kCellCount && !any; ++cell) any = own.IsUnstruck(cell);
    if (!any) return;  // nothing left to strike: the last target stands
    for (int attempt = 0; attempt < kRedrawLimit; ++attempt) {
        rng.Reseed();
        const int column = DrawWhole(rng, kGrid9.size, 1);
        const int row = DrawWhole(rng, kGrid9.size, 1);
        if (!OffGrid(column, row) && own.IsUnstruck(CellOf(column, row))) {
            SetTarget(column, row);
            return;
        }
    }
    // If every redraw hit a struck or invalid cell, the first unstruck one is taken, so a choice
    // is still made.
    for (int cell = 0; cell < kCellCount; ++cell)
        if (own.IsUnstruck(cell)) return Take(cell);
}

void TargetChooser::ChooseDensestHeadTarget(const CandidateLayouts& knowledge,
                                            const MarkGrid& own, RandomSource& rng) {
    bestCoverage_ = 0.0f;
    for (int column = 1; column <= kGrid9.size; ++column) {
        for (int row = 1; row <= kGrid9.size; ++row) {
            const double coverage = knowledge.Coverage(column, row);
            // Strictly greater keeps the first of equal cells, going column by column; only the
            // tie pass can move on from it.
            if (!IsWhole(coverage) && Single(coverage) > bestCoverage_ &&
                own.IsUnstruck(CellOf(column, row))) {
                SetTarget(column, row);
                bestCoverage_ = Single(coverage);
            }
        }
    }
    // Ties: the last equal cell among cells 1..R; cell 0 is not visited.
    rng.Reseed();
    const int last = TiePassEnd(rng);
    for (int cell = 1; cell <= last; ++cell)
        if (own.IsUnstruck(cell) && Single(knowledge.CoverageAt(cell)) == bestCoverage_) Take(cell);
}

// Aims at a cell covered by about half the live layouts, so that hit or miss rules out roughly the
// other half. With 10 layouts the half is 5: coverage 5.00005 is 0.00005 away and beats coverage
// 3, which is 2 away.
void TargetChooser::ChooseSplittingTarget(const CandidateLayouts& knowledge,
                                          const MarkGrid& own, RandomSource& rng) {
    const double half = knowledge.LiveLayouts() / 2.0;
    auto distanceOf = [half](double coverage) { return Single(std::fabs(coverage - half)); };

    // Seed: the first cell in index order where a head may lie.
    float distance = 0.0f;
    // If no cell can hold a head, distance stays 0 and the scan below finds nothing closer.
    for (int cell = 0; cell < kCellCount; ++cell) {
        const double coverage = knowledge.CoverageAt(cell);
        if (!IsWhole(coverage)) {
            Take(cell);
            distance = distanceOf(coverage);
            bestCoverage_ = Single(coverage);
            break;
        }
    }
    // Scan: strictly closer to the half, covered at all, unstruck.
    for (int column = 1; column <= kGrid9.size; ++column) {
        for (int row = 1; row <= kGrid9.size; ++row) {
            const double coverage = knowledge.Coverage(column, row);
            const float d = distanceOf(coverage);
            if (d < distance && coverage > 0.0 && own.IsUnstruck(CellOf(column, row))) {
                SetTarget(column, row);
                distance = d;
                bestCoverage_ = Single(coverage);
            }
        }
    }
    // Ties by equal coverage, not equal distance: the last among cells 0..R.
    rng.Reseed();
    // With a half of 5 and coverage 4 chosen, a cell of coverage 6 is just as far away but does
    // not count as a tie.
    const int last = TiePassEnd(rng);
    for (int cell = 0; cell <= last; ++cell)
        if (own.IsUnstruck(cell) && Single(knowledge.CoverageAt(cell)) == bestCoverage_) Take(cell);
}

}  // namespace kestrova::ai

/*
 * Checks the 7x7 candidate table against hand-computed numbers and against a slow recomputation
 * from single entries. Each test fills a table with ResetCandidates, may feed it strike answers
 * through LearnFromStrike7, and turns it into a coverage grid with ComputeCoverage, which also
 * reads the strike marks in a MarkGrid. Marks and answers are separate inputs, so a test that
 * wants both sets both. Body cells weigh 1 and head cells 1.01, so the hundredths of a coverage
 * sum count heads, and ComputeLiveCount relies on that.
 */
#include "ai/CandidateTable7.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace kestrova::ai {
namespace {

long Hundredths(float v) { return std::lround(static_cast<double>(v) * 100.0); }
// True when no head weight went into a sum. This works because body weights are whole and add up
// exactly in a float.
bool IsWhole(float v) { return v == std::floor(v); }

// The coverage by its definition: every entry of the table, headId 11..77
// and orientation 1..4, added in single precision.
float CoverageByDefinition(const CandidateTable7& t, const MarkGrid& own, int column, int row) {
    float sum = 0.0f;
    if (!own.IsUnstruck(column, row)) return sum;
    // The range also passes ids such as 18 or 20, whose row digit is no row of the grid. Those
    // entries read as zero and leave the sum unchanged.
    for (int headId = 11; headId <= 77; ++headId) {
        for (int o = 1; o <= 4; ++o) sum += t.Weight(column, row, headId, static_cast<Orientation>(o));
    }
    return sum;
}

TEST(CandidateTable7, HeadWeightIsSinglePrecision) {
    EXPECT_EQ(static_cast<double>(HeadWeight7), static_cast<double>(static_cast<float>(1.01)));
    // The tolerance is smaller than the gap between neighbouring doubles near 1, so only the
    // widened float value passes, not the double 1.01.
    EXPECT_NEAR(static_cast<double>(HeadWeight7), 1.00999999046325684, 1e-16);
}

TEST(CandidateTable7, FreshTableCoverage) {
    // Top row first, columns 1 to 7, in hundredths.
    const long expected[7][7] = {
        {0, 200, 501, 601, 501, 200, 0},
        {200, 600, 1201, 1401, 1201, 600, 200},
        {501, 1201, 2202, 2603, 2202, 1201, 501},
        {601, 1401, 2603, 3204, 2603, 1401, 601},
        {501, 1201, 2202, 2603, 2202, 1201, 501},
        {200, 600, 1201, 1401, 1201, 600, 200},
        {0, 200, 501, 601, 501, 200, 0},
    };
    CandidateTable7 table;
    table.ResetCandidates();
    const MarkGrid own(kGrid7, GridSide::Own);
    const Coverage7 cov = table.ComputeCoverage(own);
    for (int row = 7; row >= 1; --row) {
        for (int column = 1; column <= 7; ++column) {
            // The array is written top row first, so row 7 is index 0 and column 1 is index 0.
            const long want = expected[7 - row][column - 1];
            const float got = cov.At(column, row);
            EXPECT_EQ(Hundredths(got), want) << column << "," << row;
            // A whole value must mean that no head lies on the cell. The centre holds 28 bodies
            // and 4 heads, 28 + 4.04 = 32.04, while (2, 1) holds two bodies and stays at 2.
            EXPECT_EQ(IsWhole(got), want % 100 == 0) << column << "," << row;
        }
    }
    // 48 placements of nine body cells and one head give 48 * 9 + 48 * 1.01 = 480.48, whose
    // hundredths are the live count.
    EXPECT_EQ(Hundredths(CandidateTable7::TotalCoverage(cov)), 48048);
    EXPECT_EQ(CandidateTable7::ComputeLiveCount(cov), 48);
    EXPECT_EQ(table.LiveCandidates(), 48);
}

// The centre splits the 48 placements into 16 that avoid it and 32 that cover it. A body hit does
// not remove the 4 with their head there, but a struck cell has zero coverage, so their hundredths
// drop out and 28 are counted.
TEST(CandidateTable7, FirstAnswerOnTheCentre) {
    const struct {
        StrikeResult result;
        CellMark mark;
        int candidates, liveCount;
    } cases[] = {
        {StrikeResult::Miss, CellMark::Missed, 16, 16},
        // The four heads on the struck centre stay in the table but do not count.
        {StrikeResult::BodyHit, CellMark::StruckBody, 32, 28},
    };
    for (const auto& c : cases) {
        CandidateTable7 table;
        table.ResetCandidates();
        MarkGrid own(kGrid7, GridSide::Own);
        own.SetMark(25, c.mark);
        table.LearnFromStrike7(4, 4, c.result);
        EXPECT_EQ(table.LiveCandidates(), c.candidates) << int(c.result);
        // A miss keeps the placements off the centre, a hit those on it.
        for (const Aircraft& a : LegalPlacements7())
            EXPECT_EQ(table.IsLive(a.headColumn, a.headRow, a.orientation),
                      (StrikeResultAt(a, 25) == StrikeResult::Miss) == (c.result == StrikeResult::Miss))
                << int(c.result) << " " << a.headColumn << "," << a.headRow;
        const Coverage7 cov = table.ComputeCoverage(own);
        EXPECT_EQ(CandidateTable7::ComputeLiveCount(cov), c.liveCount) << int(c.result);
        EXPECT_EQ(cov.At(4, 4), 0.0f) << int(c.result);

        // The same answer again teaches nothing.
        table.LearnFromStrike7(4, 4, c.result);
        const Coverage7 again = table.ComputeCoverage(own);
        // Compares the bytes, so even a change in the last bit of one float would show.
        EXPECT_EQ(std::memcmp(&cov, &again, sizeof cov), 0) << int(c.result);
    }
}

TEST(CandidateTable7, MissOnTheCentreCoverage) {
    CandidateTable7 table;
    table.ResetCandidates();
    MarkGrid own(kGrid7, GridSide::Own);
    own.SetMark(25, CellMark::Missed);
    table.LearnFromStrike7(4, 4, StrikeResult::Miss);
    const Coverage7 cov = table.ComputeCoverage(own);
    // Exact equality is possible here because ten body weights and no head add up without
    // rounding. Its neighbour (4, 3) has 8 bodies and 2 heads, 8 + 2.02 = 10.02.
    EXPECT_EQ(cov.At(3, 3), 10.0f);
    EXPECT_EQ(Hundredths(cov.At(4, 3)), 1002);
    EXPECT_FALSE(IsWhole(cov.At(4, 3)));
}

TEST(CandidateTable7, HeadHitsAndOffGridStrikesTeachNothing) {
    CandidateTable7 table;
    table.ResetCandidates();
    // The first strike is on the grid but is a head hit; the other two have a column or row
    // outside 1..7. None may remove a candidate.
    table.LearnFromStrike7(4, 5, StrikeResult::HeadHit);
    table.LearnFromStrike7(0, 4, StrikeResult::BodyHit);
    table.LearnFromStrike7(8, 8, StrikeResult::Miss);
    EXPECT_EQ(table.LiveCandidates(), 48);
}

// The whole part must have no influence: 125.05 gives 5, although five candidates could cover at
// most 50.05. The total sits in one cell because the count depends on the sum over the grid.
TEST(CandidateTable7, LiveCountReadsTheHundredthsOfTheTotal) {
    const struct {
        float total;
        int live;
    } cases[] = {{480.48f, 48}, {125.05f, 5}, {62.10f, 10}, {0.0f, 0}, {9.99f, 99}};
    for (const auto& c : cases) {
        Coverage7 cov;
        cov.cells[CellOf7(4, 4)] = c.total;
        EXPECT_EQ(CandidateTable7::ComputeLiveCount(cov), c.live) << c.total;
    }
}

TEST(CandidateTable7, EntriesAndCoverageFollowTheDefinitionThroughARound) {
    // Play the answers for one true placement against a sweep of strikes and
    // check after every one: the real placement stays live, the table holds
    // only live weights, and the coverage equals the definition bit for bit.
    for (const Aircraft& truth : LegalPlacements7()) {
        CandidateTable7 table;
        table.ResetCandidates();
        MarkGrid own(kGrid7, GridSide::Own);
        for (int step = 0; step < 49; ++step) {
            const int cell = (step * 19) % 49 + 1;  // every cell once, in a scattered order
            const StrikeResult result = StrikeResultAt(truth, cell);
            // A head hit ends the round before it is marked or learned. As the sweep reaches all
            // 49 cells, each placement's round ends this way.
            if (result == StrikeResult::HeadHit) break;
            own.SetMark(cell, result == StrikeResult::Miss ? CellMark::Missed : CellMark::StruckBody);
            table.LearnFromStrike7(ColumnOf7(cell), RowOf7(cell), result);
            ASSERT_TRUE(table.IsLive(truth.headColumn, truth.headRow, truth.orientation));
            const Coverage7 cov = table.ComputeCoverage(own);
            for (int n = 1; n <= kCells7; ++n) {
                const float want = CoverageByDefinition(table, own, ColumnOf7(n), RowOf7(n));
                // Float addition depends on its order, so equal bits also require the coverage to
                // add its terms in an order that rounds like the loops in CoverageByDefinition.
                ASSERT_EQ(std::memcmp(&want, &cov.cells[n], sizeof want), 0) << n;
            }
            int liveUnstruckHeads = 0;
            for (const Aircraft& a : LegalPlacements7()) {
                const bool live = table.IsLive(a.headColumn, a.headRow, a.orientation);
                // A live placement whose head lies on a cell struck as a body hit is left out,
                // just as its head weight is missing from the coverage.
                liveUnstruckHeads += live && own.IsUnstruck(a.headColumn, a.headRow);
                for (int n = 1; n <= kCells7; ++n) {
                    const float w = table.Weight(ColumnOf7(n), RowOf7(n), 10 * a.headColumn + a.headRow, a.orientation);
                    const StrikeResult at = StrikeResultAt(a, n);
                    // An erased placement must read zero on all its cells, and a live one must
                    // keep its full weights even on struck cells, since only the coverage looks at
                    // the marks.
                    const float expectedWeight = !live ? 0.0f
                                                 : at == StrikeResult::HeadHit ? HeadWeight7
                                                 : at == StrikeResult::BodyHit ? 1.0f
                                                                               : 0.0f;
                    ASSERT_EQ(w, expectedWeight);
                }
            }
            ASSERT_EQ(CandidateTable7::ComputeLiveCount(cov), liveUnstruckHeads);
        }
    }
}

TEST(CandidateTable7, UnwrittenEntriesStayZero) {
    CandidateTable7 table;
    table.ResetCandidates();
    EXPECT_EQ(table.Weight(4, 4, 48, Orientation::NoseUp), 0.0f);   // row digit 8
    EXPECT_EQ(table.Weight(4, 4, 40, Orientation::NoseUp), 0.0f);   // row digit 0
    EXPECT_EQ(table.Weight(1, 1, 11, Orientation::NoseUp), 0.0f);   // not a legal placement
    // The head id is 10 * column + row, so 45 is a head at (4, 5). With the nose up, (4, 4)
    // directly below it is a body cell.
    EXPECT_EQ(table.Weight(4, 5, 45, Orientation::NoseUp), HeadWeight7);
    EXPECT_EQ(table.Weight(4, 4, 45, Orientation::NoseUp), 1.0f);
    table.WriteCandidate(1, 1, Orientation::NoseUp);  // ignored, does not fit
    EXPECT_EQ(table.LiveCandidates(), 48);
}

}  // namespace
}  // namespace kestrova::ai

/*
 * Checks how a target cell is picked from the 7x7 coverage, first for each picking rule alone and
 * then through ChooseTarget7 at the Low, Middle and High levels. A Fixture supplies matching marks
 * and candidates, and ScriptedRandom supplies the draws, so a test can demand an exact cell and
 * also check how many draws and reseeds were used. The order of scripted draws is therefore part
 * of what is tested. The openingDone flag is passed by reference and carries High from its random
 * opening to its later rules.
 */
#include "ai/ChooseTarget7.h"

#include "tests/doubles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kestrova::ai {
namespace {

// The draw r that gives floor(k r) + 1 = v.
double DrawFor(int v, int k) { return (v - 0.5) / k; }

// Keeps the strike marks and the candidate table in step. The table is reset in the constructor,
// and Strike updates both, because the coverage is computed from the two together.
struct Fixture {
    CandidateTable7 table;
    MarkGrid own{kGrid7, GridSide::Own};
    Fixture() { table.ResetCandidates(); }
    void Strike(int column, int row, StrikeResult result) {
        own.SetMark(CellOf7(column, row), result == StrikeResult::Miss ? CellMark::Missed : CellMark::StruckBody);
        table.LearnFromStrike7(column, row, result);
    }
    Coverage7 Coverage() const { return table.ComputeCoverage(own); }
};

int CellOf(CellPos p) { return CellOf7(p.column, p.row); }

// The first strike fell on the centre with this answer; every draw k of the
// tie-break, 1..49, picks the cell of the band k falls in.
struct SplitCase {
    const char* name;
    StrikeResult first;
    int live;
    // Bands are listed by rising last k and searched in order, so a band starts just after the one
    // before it. With {18, 17}, {30, 19}, draws 1..18 pick cell 17 and 19..30 pick cell 19. A cell
    // may own two bands, as 23 does after a body hit.
    std::vector<std::pair<int, int>> bands;  // {last k of the band, cell}
};

class SplittingTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplittingTest, ChoosesTheCellOfTheDrawnBand) {
    const SplitCase& c = GetParam();
    Fixture f;
    f.Strike(4, 4, c.first);
    const Coverage7 cov = f.Coverage();
    ASSERT_EQ(CandidateTable7::ComputeLiveCount(cov), c.live);
    // An ideal strike is covered by half of the live candidates: 8 of 16 after the miss, 14 of 28
    // after the body hit.
    const float half = c.live / 2.0f;
    float tie = 0.0f;
    for (int k = 1; k <= 49; ++k) {
        int want = 0;
        for (const auto& [last, cell] : c.bands) {
            if (k <= last) {
                want = cell;
                break;
            }
        }
        ScriptedRandom random({DrawFor(k, 49)});
        const CellPos got = PickSplittingCell(cov, c.live, random);
        EXPECT_EQ(CellOf(got), want) << "k=" << k;
        EXPECT_EQ(random.Drawn(), 1u);
        EXPECT_EQ(random.Reseeds(), 1);
        // The draw only breaks a tie: every pick has the same coverage, and
        // no cell of the grid splits the candidates more evenly.
        const float split = cov.At(got.column, got.row);
        if (k == 1) tie = split;
        EXPECT_EQ(split, tie) << "k=" << k;
        // After the miss, a coverage of 10 lies 2 from the ideal 8, while 10.02 on (4, 3) lies
        // 2.02 away. The small head weight is thus enough to keep such a cell out of the tie.
        for (int n = 1; n <= kCells7; ++n) ASSERT_GE(std::fabs(cov.OfCell(n) - half), std::fabs(split - half)) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    OnTheCentre, SplittingTest,
    ::testing::Values(SplitCase{"AfterAMiss", StrikeResult::Miss, 16, {{18, 17}, {30, 19}, {32, 31}, {49, 33}}},
                      SplitCase{"AfterABodyHit", StrikeResult::BodyHit, 28,
                                {{10, 23}, {22, 11}, {26, 23}, {38, 27}, {49, 39}}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The two rules disagree on the same coverage: the even split takes a cell of exactly 10, where no
// head can lie, while the head rule goes to (4, 5), which is cell 32.
TEST(ChooseTarget7, MissOnTheCentreSplitsOnTenAndAimsAtThirtyTwo) {
    Fixture f;
    f.Strike(4, 4, StrikeResult::Miss);
    const Coverage7 cov = f.Coverage();
    ScriptedRandom random({DrawFor(1, 49)});
    const CellPos got = PickSplittingCell(cov, 16, random);
    EXPECT_EQ(cov.At(got.column, got.row), 10.0f);
    EXPECT_EQ(CellOf(*PickBestHeadCell(cov)), 32);
}

TEST(ChooseTarget7, BestHeadCellOnAFreshTableIsTheCentre) {
    Fixture f;
    const Coverage7 cov = f.Coverage();
    EXPECT_EQ(CellOf(*PickBestHeadCell(cov)), 25);
    EXPECT_EQ(std::lround(cov.At(4, 4) * 100.0), 3204);

    bool openingDone = false;
    ScriptedRandom random;
    EXPECT_EQ(CellOf(*ChooseTarget7(Level::Middle, f.own, f.table, openingDone, random)), 25);
    // Middle goes straight to the best head cell, without using a draw or touching the opening
    // flag.
    EXPECT_FALSE(openingDone);
    EXPECT_EQ(random.Drawn(), 0u);
}

TEST(ChooseTarget7, NoHeadCapableCellGivesNoBestHeadCell) {
    Coverage7 whole;
    // Three body weights and no hundredths mean that no head can be here, so there is nothing to
    // return even though the coverage is not zero.
    whole.cells[10] = 3.0f;
    EXPECT_FALSE(PickBestHeadCell(whole).has_value());
}

TEST(ChooseTarget7, OpeningCellsByScript) {
    struct Case {
        std::vector<double> draws;
        CellPos cell;
    };
    // The first draw picks the rule: below 0.9 the inner one, from 0.9 the edge one. The inner
    // rule draws a column of seven and pulls 1 and 7 inwards; on columns 2 and 6 the row comes
    // from 3..5, otherwise from seven rows pulled inwards too. An edge corner repeats only the two
    // coordinate draws, so the last script has five draws.
    const Case cases[] = {
        {{0.5, DrawFor(1, 7), DrawFor(1, 3)}, {2, 3}},   // column 1 -> 2, row 3..5
        {{0.5, DrawFor(7, 7), DrawFor(3, 3)}, {6, 5}},   // column 7 -> 6
        {{0.5, DrawFor(4, 7), DrawFor(7, 7)}, {4, 6}},   // row 7 -> 6
        {{0.5, DrawFor(3, 7), DrawFor(1, 7)}, {3, 2}},   // row 1 -> 2
        {{0.89999, DrawFor(5, 7), DrawFor(4, 7)}, {5, 4}},
        {{0.9, 0.5, 0.9}, {7, 3}},                       // one in ten: the edge rule
        {{0.95, 0.1, 0.1, 0.1, 0.8}, {1, 3}},            // edge corner (1, 1) drawn again
    };
    for (const Case& c : cases) {
        Fixture f;
        ScriptedRandom random(c.draws);
        const auto got = PickOpeningCell(f.own, f.Coverage(), random);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.cell) << c.cell.column << "," << c.cell.row;
        EXPECT_EQ(random.Remaining(), 0u);
    }

    // A struck cell is drawn again, the one-in-ten test included.
    Fixture struck;
    struck.own.SetMark(CellOf7(4, 4), CellMark::Missed);
    // The first three draws land on the struck (4, 4). The next three form a complete new try,
    // with row 1 moved to 2, and each try reseeds once.
    ScriptedRandom random({0.5, DrawFor(4, 7), DrawFor(4, 7), 0.5, DrawFor(4, 7), DrawFor(1, 7)});
    EXPECT_EQ(*PickOpeningCell(struck.own, struck.Coverage(), random), (CellPos{4, 2}));
    EXPECT_EQ(random.Reseeds(), 2);
}

// The results match rounding 2r + 1 to 1, 2 or 3, with 2 standing for coordinate 7. Both 1.5 and
// 2.5 round to the even 2, so r = 0.25 and r = 0.75 give 7.
TEST(ChooseTarget7, EdgeOpeningCoordinateRoundsHalfToEven) {
    const struct {
        double r;
        int v;
    } cases[] = {{0.0, 1}, {0.2499, 1}, {0.25, 7}, {0.5, 7}, {0.75, 7}, {0.7501, 3}, {0.99999, 3}};
    for (const auto& c : cases) EXPECT_EQ(EdgeOpeningCoordinate(c.r), c.v) << c.r;
}

TEST(ChooseTarget7, HighFirstStrikeNeverACornerAndEveryOpeningCellComesUp) {
    std::set<int> allowed;
    for (int c = 2; c <= 6; ++c) {
        for (int r = 2; r <= 6; ++r) {
            if (!((c == 2 || c == 6) && (r == 2 || r == 6))) allowed.insert(CellOf7(c, r));
        }
    }
    const std::set<int> edge{CellOf7(1, 3), CellOf7(3, 1), CellOf7(3, 3), CellOf7(3, 7), CellOf7(7, 3)};
    allowed.insert(edge.begin(), edge.end());
    // The inner square gives 25 - 4 = 21 cells and the edge rule five, one of them shared: 21 + 5
    // - 1 = 25.
    ASSERT_EQ(allowed.size(), 25u);  // (3, 3) is in both

    Fixture f;
    const Coverage7 fresh = f.Coverage();
    ScriptedRandom random;  // the fixed-seed fallback
    std::map<int, int> seen;
    std::map<int, int> edgeSeen;
    for (int i = 0; i < 20000; ++i) {
        // Cleared in each pass, since the first High strike sets it and later strikes would follow
        // another rule. The marks are never changed, so each pass sees a fresh grid.
        bool openingDone = false;
        const int cell = CellOf(*ChooseTarget7(Level::High, f.own, f.table, openingDone, random));
        ASSERT_TRUE(openingDone);
        ASSERT_TRUE(allowed.count(cell)) << cell;
        ++seen[cell];
        ++edgeSeen[CellOf(*PickEdgeOpeningCell(fresh, random))];
    }
    EXPECT_EQ(seen.size(), 25u);
    // (3, 7) and (7, 3) twice as often as (1, 3), (3, 1) and (3, 3).
    ASSERT_EQ(edgeSeen.size(), 5u);
    // Coordinate 7 has chance 1/2, and 1 and 3 have 1/4 each. Without the four corners the pairs
    // weigh 1/8 for (3, 7) and (7, 3) and 1/16 for the other three, 7/16 in all, which gives 2/7
    // and 1/7.
    for (const auto& [cell, count] : edgeSeen) {
        const bool doubled = cell == CellOf7(3, 7) || cell == CellOf7(7, 3);
        EXPECT_NEAR(count / 20000.0, doubled ? 2.0 / 7 : 1.0 / 7, 0.015) << cell;
    }
}

TEST(ChooseTarget7, LowNeverStrikesAStruckCell) {
    Fixture f;
    f.own.SetMark(CellOf7(1, 1), CellMark::Missed);
    f.own.SetMark(CellOf7(2, 1), CellMark::StruckBody);
    // Three column and row pairs: (1, 1) and (2, 1) are struck and refused, (3, 1) is taken. Each
    // try reseeds.
    ScriptedRandom random({DrawFor(1, 7), DrawFor(1, 7), DrawFor(2, 7), DrawFor(1, 7), DrawFor(3, 7), DrawFor(1, 7)});
    bool openingDone = false;
    EXPECT_EQ(*ChooseTarget7(Level::Low, f.own, f.table, openingDone, random), (CellPos{3, 1}));
    EXPECT_EQ(random.Reseeds(), 3);
    EXPECT_FALSE(openingDone);

    // With one unstruck cell left, that is the one.
    MarkGrid full(kGrid7, GridSide::Own);
    for (int n = 1; n <= kCells7; ++n) full.SetMark(n, n == 30 ? CellMark::Intact : CellMark::Missed);
    ScriptedRandom fallback;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(CellOf(*PickRandomCell(full, fallback)), 30);
    full.SetMark(30, CellMark::StruckHead);
    // With no unstruck cell left the picker must return empty instead of drawing on without end.
    EXPECT_FALSE(PickRandomCell(full, fallback).has_value());
}

TEST(ChooseTarget7, HighWithFourOrFewerCandidatesStrikesTheBestHead) {
    Fixture f;
    const Aircraft keep[] = {{4, 5, Orientation::NoseUp}, {4, 6, Orientation::NoseUp}, {3, 5, Orientation::NoseUp}};
    for (const Aircraft& a : LegalPlacements7()) {
        // Erasing directly leaves three candidates without any strike marks, so all their cells
        // still count in the coverage.
        if (a != keep[0] && a != keep[1] && a != keep[2]) f.table.EraseCandidate(a.headColumn, a.headRow, a.orientation);
    }
    const Coverage7 cov = f.Coverage();
    ASSERT_EQ(CandidateTable7::ComputeLiveCount(cov), 3);
    ScriptedRandom split({0.5});
    const CellPos splitting = PickSplittingCell(cov, 3, split);
    const CellPos best = *PickBestHeadCell(cov);
    // Guards the test: if both rules chose the same cell, the check below could not tell which one
    // High used. Coverage is 2.01 on (3, 5) and (4, 5) and 1.01 on (4, 6), while (4, 4) has 3 but
    // no head. The value nearest to half of three, 1.5, is the 1.01.
    ASSERT_NE(splitting, best);

    bool openingDone = true;
    ScriptedRandom random({0.5});
    EXPECT_EQ(*ChooseTarget7(Level::High, f.own, f.table, openingDone, random), best);
    EXPECT_EQ(best, (CellPos{3, 5}));
}

TEST(ChooseTarget7, HighAfterTheOpeningSplits) {
    Fixture f;
    f.Strike(4, 4, StrikeResult::Miss);
    bool openingDone = true;
    // Draw 20 falls in the band 19..30 of the table for a miss on the centre, which belongs to
    // cell 19.
    ScriptedRandom random({DrawFor(20, 49)});
    EXPECT_EQ(CellOf(*ChooseTarget7(Level::High, f.own, f.table, openingDone, random)), 19);
}

}  // namespace
}  // namespace kestrova::ai

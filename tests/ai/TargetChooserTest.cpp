#include "Draws.h"
#include "ai/ComputerOpponent9.h"

#include "tests/doubles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kestrova::ai {
namespace {

using Cell = std::pair<int, int>;
using Tally = std::map<Cell, int>;

class TargetChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        computer = std::make_unique<ComputerOpponent9>();
        ScriptedRandom setup;
        computer->SetUpComputerRound(setup);
    }

    // How often each cell is chosen over the 80 values of every tie-pass
    // draw R (two draws when High also runs Middle's rule).
    Tally Enumerate(Level level) {
        Tally tally;
        for (int r = 1; r <= 80; ++r) {
            ScriptedRandom rng({DrawFor(r, 80), DrawFor(r, 80)});
            computer->ChooseComputerTarget(level, own, rng);
            ++tally[{computer->Chooser().TargetColumn(), computer->Chooser().TargetRow()}];
        }
        return tally;
    }

    // The first strike fell on (4, 4) with this result.
    void StrikeFourFour(StrikeResult result) {
        const CellMark mark = result == StrikeResult::Miss      ? CellMark::Missed
                              : result == StrikeResult::BodyHit ? CellMark::StruckBody
                                                                : CellMark::StruckHead;
        own.SetMark(CellOf(4, 4), mark);
        computer->LearnFromComputerStrike(4, 4, result);
    }

    std::unique_ptr<ComputerOpponent9> computer;
    MarkGrid own{kGrid9, GridSide::Own};
};

TEST_F(TargetChooserTest, FirstTurnTiesAmongTheFourDensestCells) {
    const Tally expected = {{{4, 4}, 31}, {{6, 4}, 16}, {{4, 6}, 2}, {{6, 6}, 31}};
    EXPECT_EQ(Enumerate(Level::Middle), expected);
    EXPECT_EQ(Enumerate(Level::High), expected);
}

TEST_F(TargetChooserTest, HighSeedsOnTheFirstCellWhereAHeadMayLie) {
    // Without a scan winner the seed (3, 1) would stand: check the seed alone
    // by making every other cell struck.
    for (int cell = 0; cell < kCellCount; ++cell)
        if (cell != CellOf(3, 1)) own.SetMark(cell, CellMark::Missed);
    ScriptedRandom rng({DrawFor(1, 80)});
    computer->Chooser().ChooseSplittingTarget(computer->Candidates(), own, rng);
    EXPECT_EQ(computer->Chooser().TargetColumn(), 3);
    EXPECT_EQ(computer->Chooser().TargetRow(), 1);
    EXPECT_EQ(computer->Chooser().BestCoverage(), static_cast<float>(299.00325));
}

struct SecondTurn {
    const char* name;
    StrikeResult first;
    Tally high, middle;
};

class SecondTurnTest : public TargetChooserTest, public ::testing::WithParamInterface<SecondTurn> {};

TEST_P(SecondTurnTest, ChoosesAsTheTableSays) {
    StrikeFourFour(GetParam().first);
    EXPECT_EQ(Enumerate(Level::High), GetParam().high);
    EXPECT_EQ(Enumerate(Level::Middle), GetParam().middle);
}

INSTANTIATE_TEST_SUITE_P(
    AfterFourFour, SecondTurnTest,
    ::testing::Values(
        SecondTurn{"Miss", StrikeResult::Miss, {{{3, 6}, 56}, {{6, 3}, 24}}, {{{3, 7}, 48}, {{7, 3}, 32}}},
        SecondTurn{"BodyHit", StrikeResult::BodyHit, {{{3, 3}, 80}}, {{{2, 4}, 64}, {{4, 2}, 16}}},
        SecondTurn{"HeadHit", StrikeResult::HeadHit, {{{5, 7}, 64}, {{7, 5}, 16}}, {{{3, 5}, 64}, {{5, 3}, 16}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetChooserTest, HighTurnsToMiddlesRuleAtFourLiveLayouts) {
    LayoutLayers& layers = computer->Layers();
    for (int live : {5, 4}) {
        // Keep the first `live` layouts of the table: all hold placement 1.
        ScriptedRandom setup;
        computer->SetUpComputerRound(setup);
        for (int layer = live + 1; layer <= kCandidateLayers; ++layer) layers.ClearLayer(layer);
        computer->Candidates().AdoptLayers();
        ASSERT_EQ(computer->Candidates().LiveLayouts(), live);

        // Every tie pass reseeds first.
        auto choose = [&](auto rule, int reseeds) {
            ScriptedRandom rng({DrawFor(80, 80), DrawFor(80, 80)});
            rule(rng);
            EXPECT_EQ(rng.Reseeds(), reseeds) << live;
            return Cell{computer->Chooser().TargetColumn(), computer->Chooser().TargetRow()};
        };
        const Cell splitting = choose(
            [&](RandomSource& rng) { computer->Chooser().ChooseSplittingTarget(computer->Candidates(), own, rng); },
            1);
        const Cell densest = choose(
            [&](RandomSource& rng) { computer->Chooser().ChooseDensestHeadTarget(computer->Candidates(), own, rng); },
            1);
        const Cell high = choose([&](RandomSource& rng) { computer->ChooseComputerTarget(Level::High, own, rng); },
                                 live == 5 ? 1 : 2);
        ASSERT_NE(splitting, densest);
        EXPECT_EQ(densest, (Cell{3, 9})) << "the head every kept layout shares";
        EXPECT_EQ(high, live == 5 ? splitting : densest) << live;
    }
}

TEST_F(TargetChooserTest, SplittingNeverAimsAtAnEmptyCell) {
    // One live layout: every empty cell lies at exactly the half from it, closer
    // than the head the seed takes, yet the scan admits covered cells only.
    LayoutLayers& layers = computer->Layers();
    for (int layer = 2; layer <= kCandidateLayers; ++layer) layers.ClearLayer(layer);
    computer->Candidates().AdoptLayers();  // layer 1: placements 1 and 9
    ASSERT_EQ(computer->Candidates().LiveLayouts(), 1);
    ScriptedRandom rng({DrawFor(1, 80)});
    computer->Chooser().ChooseSplittingTarget(computer->Candidates(), own, rng);
    EXPECT_EQ(computer->Candidates().CoverageAt(computer->Chooser().TargetCell()), kBodyWeight);
}

TEST_F(TargetChooserTest, LowOnlyEverStrikesUnstruckCells) {
    for (int cell = 0; cell < kCellCount; ++cell)
        if (cell != CellOf(9, 9) && cell != CellOf(5, 5)) own.SetMark(cell, CellMark::Missed);
    // Three draws on struck cells, then (9, 9); a fresh reseed before every pair.
    ScriptedRandom rng({DrawFor(1, 9), DrawFor(1, 9), DrawFor(4, 9), DrawFor(4, 9), DrawFor(9, 9),
                        DrawFor(1, 9), DrawFor(9, 9), DrawFor(9, 9)});
    computer->ChooseComputerTarget(Level::Low, own, rng);
    EXPECT_EQ(computer->Chooser().TargetCell(), CellOf(9, 9));
    EXPECT_EQ(rng.Reseeds(), 4);
    for (int i = 0; i < 200; ++i) {
        computer->ChooseComputerTarget(Level::Low, own, rng);
        EXPECT_TRUE(own.IsUnstruck(computer->Chooser().TargetCell()));
    }
    // Nothing left: the last target stands and the rule returns.
    own.SetMark(CellOf(9, 9), CellMark::Missed);
    own.SetMark(CellOf(5, 5), CellMark::Missed);
    computer->Chooser().SetTarget(2, 2);
    computer->ChooseComputerTarget(Level::Low, own, rng);
    EXPECT_EQ(computer->Chooser().TargetCell(), CellOf(2, 2));
}

TEST_F(TargetChooserTest, TiePassesSkipStruckCellsAndMiddleSkipsCellZero) {
    LayoutLayers& layers = computer->Layers();
    layers.ClearAll();
    for (int cell : {0, 9, 20}) layers.Layer(1)[cell] = kHeadWeight;  // three equal head cells
    computer->Candidates().AdoptLayers();
    own.SetMark(20, CellMark::StruckBody);
    Tally middle;
    for (int r = 1; r <= 80; ++r) {
        ScriptedRandom rng({DrawFor(r, 80)});
        computer->Chooser().ChooseDensestHeadTarget(computer->Candidates(), own, rng);
        ++middle[{computer->Chooser().TargetColumn(), computer->Chooser().TargetRow()}];
    }
    // Cell 0 only as the scan's own choice (R below 9), never cell 20.
    EXPECT_EQ(middle, (Tally{{{1, 1}, 8}, {{1, 2}, 72}}));
}

}  // namespace
}  // namespace kestrova::ai

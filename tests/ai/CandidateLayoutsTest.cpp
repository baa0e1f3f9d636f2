#include "ai/ComputerOpponent9.h"
#include "ai/PlacementNumber.h"

#include "tests/doubles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace kestrova::ai {
namespace {


// The sums written out plainly: for each cell, 0 plus the weights of layers 1..2352 in order.
double ReferenceCoverage(const LayoutLayers& layers, int column, int row) {
    double sum = 0.0;
    for (int layer = 1; layer <= kCandidateLayers; ++layer) sum += layers.Weight(column, row, layer);
    return sum;
}

// Learning written out plainly, over every candidate layer with its emptiness taken first.
int ReferenceLearn(LayoutLayers& layers, int live, int column, int row, StrikeResult result) {
    const int cell = CellOf(column, row);
    for (int layer = 1; layer <= kCandidateLayers; ++layer) {
        double& w = layers.Layer(layer)[cell];
        const bool empty = layers.IsLayerEmpty(layer);
        bool out = false;
        if (result == StrikeResult::Miss) out = !empty && w != 0.0;
        if (result == StrikeResult::BodyHit) out = !empty && w == 0.0;
        if (result == StrikeResult::HeadHit) out = !empty && std::floor(w) == w;
        if (out) {
            layers.ClearLayer(layer);
            --live;
        } else if (result != StrikeResult::Miss) {
            w = 0.0;
        }
    }
    return live;
}

// The table as defined: placements i < j written into layer next, erased
// again when j overlaps, the working layer left empty.
LayoutLayers LiteralLayoutTable() {
    LayoutLayers layers;
    int next = 1;
    for (int i = 1; i <= kPlacementCount; ++i)
        for (int j = i + 1; j <= kPlacementCount; ++j) {
            layers.DrawPlacement(i, next);
            if (layers.PlacementOverlaps(j, next)) {
                layers.ErasePlacement(i, next);
            } else {
                layers.DrawPlacement(j, next);
                ++next;
            }
        }
    return layers;
}

std::uint64_t Bits(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

class CandidateLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        computer = std::make_unique<ComputerOpponent9>();
        computer->SetUpComputerRound(rng);
    }
    const CandidateLayouts& Knowledge() const { return computer->Candidates(); }
    ScriptedRandom rng;
    std::unique_ptr<ComputerOpponent9> computer;
};

TEST_F(CandidateLayoutsTest, RoundStartListsEveryLayoutInOrder) {
    EXPECT_EQ(Knowledge().LiveLayouts(), 2352);
    // The store, written out when read, holds the table as defined.
    const LayoutLayers expected = LiteralLayoutTable();
    const LayoutLayers& layers = computer->Layers();
    for (int layer = 1; layer <= kWorkLayer; ++layer)
        for (int cell = 0; cell < kCellCount; ++cell)
            ASSERT_EQ(Bits(layers.Layer(layer)[cell]), Bits(expected.Layer(layer)[cell])) << layer << " " << cell;
    EXPECT_TRUE(layers.IsLayerEmpty(kWorkLayer));
    LayoutLayers ends;
    ends.DrawPlacement(1, 1);
    ends.DrawPlacement(9, 1);
    ends.DrawPlacement(115, 2);
    ends.DrawPlacement(117, 2);
    for (int cell = 0; cell < kCellCount; ++cell) {
        EXPECT_EQ(layers.Layer(1)[cell], ends.Layer(1)[cell]) << cell;
        EXPECT_EQ(layers.Layer(kCandidateLayers)[cell], ends.Layer(2)[cell]) << cell;
    }
    int hiddenCells = 0;
    for (int cell = 0; cell < kCellCount; ++cell) hiddenCells += layers.Layer(kHiddenLayer)[cell] != 0.0;
    EXPECT_EQ(hiddenCells, 20);
    // A second round after the store was read and changed starts clean.
    computer->Layers().ClearAll();
    computer->SetUpComputerRound(rng);
    for (int cell = 0; cell < kCellCount; ++cell)
        ASSERT_EQ(Bits(Knowledge().CoverageAt(cell)), Bits(ReferenceCoverage(expected, ColumnOf(cell), RowOf(cell))));
    EXPECT_EQ(Bits(computer->Layers().Layer(kCandidateLayers)[CellOf(5, 1)]), Bits(expected.Layer(kCandidateLayers)[CellOf(5, 1)]));
}

TEST_F(CandidateLayoutsTest, RoundStartCoverageHasTheKnownFigures) {
    const CandidateLayouts& k = Knowledge();
    for (auto [c, r] : {std::pair{4, 4}, {6, 4}, {4, 6}, {6, 6}}) {
        EXPECT_NEAR(k.Coverage(c, r), 1126.0074, 1e-7) << c << "," << r;
        EXPECT_EQ(static_cast<float>(k.Coverage(c, r)), static_cast<float>(k.Coverage(4, 4)));
    }
    double highest = 0.0;
    for (int cell = 0; cell < kCellCount; ++cell) highest = std::max(highest, k.CoverageAt(cell));
    EXPECT_EQ(static_cast<float>(highest), static_cast<float>(k.Coverage(4, 4)));
    EXPECT_NEAR(k.Coverage(5, 5), 960.0056, 1e-7);
    EXPECT_EQ(k.Coverage(2, 1), 131.0);  // no head can lie there
    EXPECT_NEAR(k.Coverage(3, 1), 299.00325, 1e-8);
    for (auto [c, r] : {std::pair{1, 1}, {9, 1}, {1, 9}, {9, 9}}) EXPECT_EQ(k.Coverage(c, r), 0.0);
}

TEST_F(CandidateLayoutsTest, CoverageIsSymmetricInSinglePrecision) {
    const CandidateLayouts& k = Knowledge();
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
            const float v = static_cast<float>(k.Coverage(c, r));
            const int images[][2] = {{10 - c, r}, {c, 10 - r}, {10 - c, 10 - r}, {r, c},
                                     {10 - r, c}, {r, 10 - c}, {10 - r, 10 - c}};
            for (const auto& im : images)
                EXPECT_EQ(static_cast<float>(k.Coverage(im[0], im[1])), v) << c << "," << r;
        }
}

TEST_F(CandidateLayoutsTest, FirstLearningStepOnFourFour) {
    const std::pair<StrikeResult, int> cases[] = {
        {StrikeResult::Miss, 1226}, {StrikeResult::BodyHit, 1126}, {StrikeResult::HeadHit, 148}};
    for (const auto& [result, live] : cases) {
        computer->SetUpComputerRound(rng);
        computer->LearnFromComputerStrike(4, 4, result);
        EXPECT_EQ(Knowledge().LiveLayouts(), live) << int(result);
        EXPECT_EQ(Knowledge().Coverage(4, 4), 0.0) << int(result);
        // Ruled-out layouts are left alone: a miss learned again changes nothing.
        computer->LearnFromComputerStrike(4, 4, StrikeResult::Miss);
        EXPECT_EQ(Knowledge().LiveLayouts(), live) << int(result);
    }
    // A hit learned again on a struck cell, where every live layout now holds
    // 0, would rule out all of them: the game never learns from a strike that
    // changed nothing.
    computer->LearnFromComputerStrike(4, 4, StrikeResult::BodyHit);
    EXPECT_EQ(Knowledge().LiveLayouts(), 0);
}

TEST_F(CandidateLayoutsTest, OffGridStrikesTeachNothing) {
    computer->LearnFromComputerStrike(0, 4, StrikeResult::Miss);
    computer->LearnFromComputerStrike(4, 10, StrikeResult::HeadHit);
    EXPECT_EQ(Knowledge().LiveLayouts(), 2352);
}

// Plays whole rounds of strikes against fixed layouts at every level,
// checking after every step that the learning and the sums agree bit for bit
// with the definition applied to a store of the literal table. `readAt` reads
// the computer's store at that turn (it is written out and worked on from
// then on) and compares it with the reference too.
void PlayAgainstTheDefinition(ComputerOpponent9& computer, RandomSource& rng, const LayoutLayers& table,
                              Aircraft a, Aircraft b, Level level, int readAt) {
    OwnGrid own{kBoard9};
    ASSERT_TRUE(own.PlaceLayout({a, b}));
    computer.SetUpComputerRound(rng);
    LayoutLayers reference = table;
    int referenceLive = 2352;
    for (int turn = 0; turn < 81; ++turn) {
        computer.ChooseComputerTarget(level, own.Marks(), rng);
        const int c = computer.Chooser().TargetColumn(), r = computer.Chooser().TargetRow();
        const StrikeOutcome strike = own.ResolveIncomingStrike(CellOf(c, r));
        ASSERT_TRUE(strike.result);
        if (strike.roundLost) break;
        computer.LearnFromComputerStrike(c, r, *strike.result);
        referenceLive = ReferenceLearn(reference, referenceLive, c, r, *strike.result);
        ASSERT_EQ(computer.Candidates().LiveLayouts(), referenceLive) << "turn " << turn;
        ASSERT_GE(referenceLive, 1) << "the player's own layout is always live";
        for (int cc = 1; cc <= 9; ++cc)
            for (int rr = 1; rr <= 9; ++rr)
                ASSERT_EQ(Bits(computer.Candidates().Coverage(cc, rr)), Bits(ReferenceCoverage(reference, cc, rr)))
                    << "turn " << turn << " cell " << cc << "," << rr;
        if (turn == readAt) {
            const LayoutLayers& store = computer.Layers();
            for (int layer = 1; layer <= kCandidateLayers; ++layer)
                for (int cell = 0; cell < kCellCount; ++cell)
                    ASSERT_EQ(Bits(store.Layer(layer)[cell]), Bits(reference.Layer(layer)[cell]))
                        << "turn " << turn << " layer " << layer << " cell " << cell;
        }
    }
    EXPECT_EQ(own.HeadsStruck(), 2);
}

TEST_F(CandidateLayoutsTest, LearningAndCoverageMatchTheLiteralDefinition) {
    struct Layout { Aircraft a, b; };
    const Layout layouts[] = {
        {{5, 9, Orientation::NoseUp}, {5, 4, Orientation::NoseUp}},
        {{3, 6, Orientation::NoseDown}, {6, 5, Orientation::NoseLeft}},
        {{4, 3, Orientation::NoseRight}, {7, 7, Orientation::NoseRight}},
        {PlacementAircraft(1), PlacementAircraft(9)},      // the first layer
        {PlacementAircraft(115), PlacementAircraft(117)},  // the last
    };
    const LayoutLayers table = LiteralLayoutTable();
    for (Level level : {Level::Low, Level::Middle, Level::High})
        for (const Layout& l : layouts) {
            SCOPED_TRACE(::testing::Message() << "level " << int(level) << " head " << l.a.headColumn << ","
                                              << l.a.headRow);
            PlayAgainstTheDefinition(*computer, rng, table, l.a, l.b, level, -1);
            if (::testing::Test::HasFatalFailure()) return;
        }
    // The store read in the middle of a round: the rest is learned there, the same.
    for (int readAt : {0, 3}) {
        SCOPED_TRACE(::testing::Message() << "store read at turn " << readAt);
        PlayAgainstTheDefinition(*computer, rng, table, layouts[1].a, layouts[1].b, Level::High, readAt);
    }
}

TEST_F(CandidateLayoutsTest, ALiveLayoutWhoseCellsAreAllStruckCountsAsRuledOut) {
    // One layout left, every cell of it struck: its layer is empty, so a body
    // hit elsewhere leaves the count alone.
    LayoutLayers& layers = computer->Layers();
    layers.ClearAll();
    layers.DrawPlacement(1, 1);
    layers.DrawPlacement(9, 1);
    computer->Candidates().AdoptLayers();
    ASSERT_EQ(Knowledge().LiveLayouts(), 1);
    for (int n : {1, 9})
        for (int cell : CellsOfPlacement(n))
            computer->LearnFromComputerStrike(ColumnOf(cell), RowOf(cell), StrikeResult::BodyHit);
    EXPECT_EQ(Knowledge().LiveLayouts(), 1);
    EXPECT_TRUE(layers.IsLayerEmpty(1));
    computer->LearnFromComputerStrike(5, 5, StrikeResult::BodyHit);
    EXPECT_EQ(Knowledge().LiveLayouts(), 1);
}

}  // namespace
}  // namespace kestrova::ai

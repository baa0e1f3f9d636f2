/*
 * Checks the numbering of the 120 placements on the 9x9 grid, the layers they are drawn into, and
 * the hidden pair of aircraft built on both. A placement number is decoded into orientation and
 * head, its ten cells are written as weights into one layer, and a second placement is tested for
 * overlap against that layer. HiddenAircraft9 works on the LayoutLayers object it is given, so the
 * tests can read its result there as well as through its own queries. Cells are numbered from 0 to
 * 80 here.
 */
#include "Draws.h"
#include "ai/HiddenAircraft9.h"
#include "ai/LayoutLayers.h"
#include "ai/PlacementNumber.h"

#include "tests/doubles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <tuple>

namespace kestrova::ai {
namespace {


TEST(PlacementNumber, DecodesKnownExamples) {
    struct Case { int n, orientation, column, row; };
    // Each orientation takes a block of 30 numbers. In the first, five columns from 3 to 7 are
    // counted per row, from row 9 down: 13 is 12 steps in, two full rows and two columns, so its
    // head is (5, 7). Numbers outside 1..120 decode to zeros.
    const Case cases[] = {{1, 1, 3, 9},   {5, 1, 7, 9},   {6, 1, 3, 8},   {30, 1, 7, 4},
                          {31, 2, 9, 7},  {35, 2, 9, 3},  {60, 2, 4, 3},  {61, 3, 7, 1},
                          {90, 3, 3, 6},  {91, 4, 1, 3},  {120, 4, 6, 7}, {0, 0, 0, 0},
                          {121, 0, 0, 0}, {-5, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlacementOrientation(c.n), c.orientation) << c.n;
        EXPECT_EQ(PlacementHeadColumn(c.n), c.column) << c.n;
        EXPECT_EQ(PlacementHeadRow(c.n), c.row) << c.n;
    }
}

TEST(PlacementNumber, NamesEveryLegalPlacementExactlyOnce) {
    std::set<std::tuple<int, int, int>> seen;
    for (int n = 1; n <= kPlacementCount; ++n) {
        const Aircraft a = PlacementAircraft(n);
        EXPECT_FALSE(AircraftOffGrid(a)) << n;
        seen.insert({a.headColumn, a.headRow, int(a.orientation)});
    }
    // The loop runs 120 times, so a full set means that no two numbers share a placement.
    EXPECT_EQ(seen.size(), 120u);  // and there are 120 legal placements in all
}

TEST(PlacementNumber, PlacementOneCoversItsTenCells) {
    const PlacementCells& cells = CellsOfPlacement(1);
    const PlacementCells expected = {CellOf(3, 9), CellOf(1, 8), CellOf(2, 8), CellOf(3, 8), CellOf(4, 8),
                                     CellOf(5, 8), CellOf(3, 7), CellOf(2, 6), CellOf(3, 6), CellOf(4, 6)};
    EXPECT_EQ(cells, expected);
}

TEST(LayoutLayers, HeadWeightIsTheDoubleNearestOnePointZeroZeroZeroZeroFive) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &kHeadWeight, sizeof bits);
    // Comparing the bit pattern pins the exact double, where a tolerance would also accept its
    // neighbours.
    EXPECT_EQ(bits, 0x3FF000346DC5D639ull);
}

TEST(LayoutLayers, DrawEraseAndOverlapTouchOnlyThePlacementsCells) {
    LayoutLayers layers;
    layers.DrawPlacement(1, 7);
    EXPECT_EQ(layers.Weight(3, 9, 7), kHeadWeight);
    EXPECT_EQ(layers.Weight(3, 7, 7), kBodyWeight);
    EXPECT_TRUE(layers.IsLayerEmpty(6));
    EXPECT_TRUE(layers.IsLayerEmpty(8));
    EXPECT_TRUE(layers.PlacementOverlaps(6, 7));  // (3, 8) is a wing of both
    EXPECT_FALSE(layers.PlacementOverlaps(30, 7));
    layers.DrawPlacement(30, 7);
    // The two placements share no cell, so erasing the first must leave the second whole.
    layers.ErasePlacement(1, 7);
    EXPECT_EQ(layers.Weight(3, 9, 7), 0.0);
    EXPECT_EQ(layers.Weight(7, 4, 7), kHeadWeight);  // the other placement stays
    // Numbers outside 1..120 and layers outside 1..2354 change nothing and test false.
    for (int bad : {0, 121, -1}) {
        layers.DrawPlacement(bad, 1);
        layers.ErasePlacement(bad, 7);
        EXPECT_FALSE(layers.PlacementOverlaps(bad, 7));
    }
    layers.DrawPlacement(1, 0);
    layers.DrawPlacement(1, 2355);
    EXPECT_FALSE(layers.PlacementOverlaps(1, 2355));
    // Layer 1 was the target of the draws with a bad placement number, so it must still be empty.
    EXPECT_TRUE(layers.IsLayerEmpty(1));
    EXPECT_EQ(layers.Weight(0, 5, 7), 0.0);
    EXPECT_EQ(layers.Weight(7, 4, 7), kHeadWeight);
    layers.ClearLayer(7);
    EXPECT_TRUE(layers.IsLayerEmpty(7));
}

TEST(LayoutLayers, EveryPlacementHasSixToSixtySixPartners) {
    LayoutLayers layers;
    int fewest = 1000, most = 0;
    for (int a = 1; a <= kPlacementCount; ++a) {
        // The layer has to be emptied for each placement, or earlier ones would stay in it and
        // block more partners.
        layers.ClearLayer(1);
        layers.DrawPlacement(a, 1);
        int partners = 0;
        // A placement overlaps itself, so it is never counted as its own partner.
        for (int b = 1; b <= kPlacementCount; ++b) partners += !layers.PlacementOverlaps(b, 1);
        fewest = std::min(fewest, partners);
        most = std::max(most, partners);
    }
    EXPECT_EQ(fewest, 6);
    EXPECT_EQ(most, 66);

    layers.ClearLayer(1);
    layers.DrawPlacement(13, 1);
    std::set<int> partners;
    for (int b = 1; b <= kPlacementCount; ++b)
        if (!layers.PlacementOverlaps(b, 1)) partners.insert(b);
    // Placement 13 is one with the minimum of six partners, which makes it the hardest first draw
    // for finding a second aircraft.
    EXPECT_EQ(partners, (std::set<int>{26, 30, 60, 66, 70, 116}));
}

TEST(HiddenAircraft9, SecondDrawRepeatsUntilItSharesNoCell) {
    LayoutLayers layers;
    HiddenAircraft9 hidden(layers);
    // 13 first; then 13 again and 14 are refused, 26 is taken.
    ScriptedRandom rng({DrawFor(13, 120), DrawFor(13, 120), DrawFor(14, 120), DrawFor(26, 120)});
    hidden.PlaceComputerAircraft(rng);
    EXPECT_EQ(hidden.ComputerPlacements(), (std::array<int, 2>{13, 26}));
    EXPECT_EQ(rng.Drawn(), 4u);
    // The refused draws do not reseed: one reseed covers the whole placing of both aircraft.
    EXPECT_EQ(rng.Reseeds(), 1);

    double sum = 0.0;
    int heads = 0, bodies = 0, misses = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int c = ColumnOf(cell), r = RowOf(cell);
        sum += layers.Weight(c, r, kHiddenLayer);
        const StrikeResult result = hidden.HiddenResultAt(c, r);
        heads += result == StrikeResult::HeadHit;
        bodies += result == StrikeResult::BodyHit;
        misses += result == StrikeResult::Miss;
        EXPECT_EQ(hidden.IsComputerAircraftCell(cell), result != StrikeResult::Miss) << cell;
        EXPECT_EQ(hidden.HiddenResultAt(c, r), result) << "asking twice gives the same answer";
    }
    // Two heads of 1.00005 and 18 body cells of 1 add up to 20.0001. The tolerance absorbs
    // rounding but is far smaller than one head's extra 0.00005.
    EXPECT_NEAR(sum, 20.0001, 1e-9);
    EXPECT_EQ(heads, 2);
    EXPECT_EQ(bodies, 18);
    EXPECT_EQ(misses, 61);
    EXPECT_EQ(hidden.HiddenResultAt(5, 7), StrikeResult::HeadHit);  // head of 13: (5, 7)
    // A position off the grid counts as a miss, and the cell numbers 81 and -1 just outside 0..80
    // belong to no aircraft.
    EXPECT_EQ(hidden.HiddenResultAt(0, 0), StrikeResult::Miss);
    EXPECT_FALSE(hidden.IsComputerAircraftCell(81));
    EXPECT_FALSE(hidden.IsComputerAircraftCell(-1));
}

TEST(HiddenAircraft9, ABrokenSourceStillEndsWithTwoSeparateAircraft) {
    LayoutLayers layers;
    HiddenAircraft9 hidden(layers);
    // A draw of 0.0 gives floor(0) + 1 = 1, so the second aircraft is offered the first one's own
    // place again and again.
    ScriptedRandom rng(std::vector<double>(200001, 0.0));  // always placement 1
    hidden.PlaceComputerAircraft(rng);
    const auto [a, b] = hidden.ComputerPlacements();
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(IsPlacement(b));
    EXPECT_NE(b, 1);
    int cells = 0;
    for (int cell = 0; cell < kCellCount; ++cell) cells += hidden.IsComputerAircraftCell(cell);
    // Twenty distinct cells prove that the two are apart, as a shared cell would lower the count.
    EXPECT_EQ(cells, 20);
}

TEST(HiddenAircraft9, ListingShowsRowNineFirstWithWholeWeights) {
    LayoutLayers layers;
    HiddenAircraft9 hidden(layers);
    // Before anything is placed the hidden layer is empty, and the listing still has its full
    // shape.
    const std::string zeros = hidden.HiddenLayoutText();
    std::string line;
    for (int i = 0; i < 9; ++i) line += "0  ";
    line += "\r\n";
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += line;
    EXPECT_EQ(zeros, nine);

    ScriptedRandom rng({DrawFor(1, 120), DrawFor(120, 120)});
    hidden.PlaceComputerAircraft(rng);
    const std::string text = hidden.HiddenLayoutText();
    // Placement 1: head (3, 9), wings (1..5, 8). Placement 120: wings (7, 5..9), tail (9, 6..8).
    EXPECT_EQ(text.substr(0, 29), "0  0  1  0  0  0  1  0  0  \r\n");
    EXPECT_EQ(text.substr(29, 29), "1  1  1  1  1  0  1  0  1  \r\n");
    // Nine entries of three characters and the line end make 29 per row, so row 9 starts at 0 and
    // row 8 at 29. Head weights print as a plain 1, which keeps the width fixed and does not tell
    // heads from bodies.
    EXPECT_EQ(text.size(), 9u * 29u);
}

}  // namespace
}  // namespace kestrova::ai

/*
 * Checks the random placing of the hidden aircraft on the 7x7 grid and how it is shown afterwards.
 * Scripted draws fix the corners of each range a head may be drawn from, and a long seeded run
 * shows that all legal placements come up and nothing else does. The reveal tests record strikes
 * on a TargetGrid first and then pass a predicate for the covered cells, since earlier results
 * must survive the reveal.
 */
#include "ai/HiddenAircraft7.h"
#include "game/Board7.h"
#include "game/TargetGrid.h"

#include "tests/doubles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace kestrova::ai {
namespace {

constexpr double kA19 = 0.185;  // floor(100 r + 1) = 19
constexpr double kA20 = 0.195;  // floor(100 r + 1) = 20

// Each orientation owns a quarter of [0, 1). The added 0.1 keeps the draw inside its quarter, away
// from the borders: orientation 3 gives 0.6.
double OrientationDraw(Orientation o) { return (static_cast<int>(o) - 1) / 4.0 + 0.1; }

TEST(HiddenAircraft7, EdgeRangesFromTwentyFullRangesBelow) {
    struct Case {
        Orientation o;
        double a;
        int c0, c1, r0, r1;
    };
    const Case cases[] = {
        {Orientation::NoseUp, kA20, 3, 5, 6, 7},    {Orientation::NoseUp, kA19, 3, 5, 4, 7},
        {Orientation::NoseRight, kA20, 6, 7, 3, 5}, {Orientation::NoseRight, kA19, 4, 7, 3, 5},
        {Orientation::NoseDown, kA20, 3, 5, 1, 2},  {Orientation::NoseDown, kA19, 3, 5, 1, 4},
        {Orientation::NoseLeft, kA20, 1, 2, 3, 5},  {Orientation::NoseLeft, kA19, 1, 4, 3, 5},
    };
    for (const Case& c : cases) {
        // Draws are used in the order range, orientation, then the two head coordinates. The
        // coordinates share one value, so 0.0 gives the lowest column and row of the range and
        // 0.999999 the highest.
        ScriptedRandom low({c.a, OrientationDraw(c.o), 0.0, 0.0});
        EXPECT_EQ(PlaceHiddenAircraft(low), (Aircraft{c.c0, c.r0, c.o}));
        EXPECT_EQ(low.Drawn(), 4u);
        EXPECT_EQ(low.Reseeds(), 1);

        ScriptedRandom high({c.a, OrientationDraw(c.o), 0.999999, 0.999999});
        EXPECT_EQ(PlaceHiddenAircraft(high), (Aircraft{c.c1, c.r1, c.o}));
    }
}

TEST(HiddenAircraft7, AlwaysLegalAndNeverOnACorner) {
    ScriptedRandom random;  // the fixed-seed fallback
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const Aircraft a = PlaceHiddenAircraft(random);
        ASSERT_TRUE(FitsGrid7(a));
        for (int corner : {1, 7, 43, 49}) ASSERT_FALSE(kGrid7.Covers(a, corner));
        // Column and row make at most 77, so adding 100 per orientation gives each placement its
        // own number.
        seen.insert(10 * a.headColumn + a.headRow + 100 * static_cast<int>(a.orientation));
    }
    EXPECT_EQ(seen.size(), 48u);

    // A source that strays out of [0, 1) still gives a legal placement.
    for (double r : {1.0, -0.25}) {
        ScriptedRandom stray({r, r, r, r});
        EXPECT_TRUE(FitsGrid7(PlaceHiddenAircraft(stray))) << r;
    }
}

int Count(const TargetGrid& g, CellMark m) {
    int n = 0;
    for (int c = 1; c <= kCells7; ++c) n += g.Mark(c) == m;
    return n;
}

TEST(HiddenAircraft7, RevealLeavesStruckCellsRed) {
    const Aircraft hidden{4, 7, Orientation::NoseUp};
    const std::set<int> footprint{46, 37, 38, 39, 40, 41, 32, 24, 25, 26};
    for (int n : footprint) EXPECT_TRUE(kGrid7.Covers(hidden, n)) << n;
    const auto covered = [&](int cell) { return kGrid7.Covers(hidden, cell); };

    TargetGrid target(kGrid7, 1);
    target.RecordOutgoingStrike(46, StrikeResult::HeadHit);
    target.RecordOutgoingStrike(1, StrikeResult::Miss);
    target.RevealHiddenAircraft(covered);
    EXPECT_EQ(target.Mark(46), CellMark::StruckHead);
    EXPECT_EQ(target.Mark(1), CellMark::Missed);
    // Ten cells are covered and the struck head keeps its mark, which leaves nine. The miss on
    // cell 1 lies outside the aircraft and is not touched.
    EXPECT_EQ(Count(target, CellMark::Revealed), 9);
    for (int n : footprint) {
        if (n != 46) {
            EXPECT_EQ(target.Mark(n), CellMark::Revealed) << n;
        }
    }

    TargetGrid twoWings(kGrid7, 1);
    twoWings.RecordOutgoingStrike(37, StrikeResult::BodyHit);
    twoWings.RecordOutgoingStrike(41, StrikeResult::BodyHit);
    twoWings.RevealHiddenAircraft(covered);
    EXPECT_EQ(twoWings.Mark(37), CellMark::StruckBody);
    EXPECT_EQ(twoWings.Mark(41), CellMark::StruckBody);
    // Two struck wing cells leave eight, and the head, not struck this time, is revealed like any
    // body cell.
    EXPECT_EQ(Count(twoWings, CellMark::Revealed), 8);
    EXPECT_EQ(twoWings.Mark(46), CellMark::Revealed);
}

}  // namespace
}  // namespace kestrova::ai

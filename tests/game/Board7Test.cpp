#include "game/Board7.h"
#include "game/OwnGrid7.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace kestrova {
namespace {

std::vector<int> CellsOf(const Aircraft& a) {
    std::vector<int> cells;
    for (const CellPos& p : Footprint(a)) cells.push_back(CellOf7(p.column, p.row));
    return cells;
}

std::set<int> IntactCells(const OwnGrid7& grid) {
    std::set<int> cells;
    for (int n = 1; n <= kCells7; ++n) {
        const CellMark m = grid.Marks().Mark(n);
        EXPECT_TRUE(m == CellMark::Intact || m == CellMark::Unmarked) << n;
        if (m == CellMark::Intact) cells.insert(n);
    }
    return cells;
}

TEST(Board7, CellNumbersRoundTrip) {
    EXPECT_EQ(CellOf7(1, 1), 1);
    EXPECT_EQ(CellOf7(7, 1), 7);
    EXPECT_EQ(CellOf7(1, 7), 43);
    EXPECT_EQ(CellOf7(7, 7), 49);
    EXPECT_EQ(CellOf7(4, 4), 25);
    for (int n = 1; n <= 49; ++n) {
        EXPECT_EQ(CellOf7(ColumnOf7(n), RowOf7(n)), n);
    }
}

TEST(Board7, FortyEightLegalPlacementsInTheirRanges) {
    struct Range {
        Orientation o;
        int c0, c1, r0, r1;
    };
    const Range ranges[] = {{Orientation::NoseUp, 3, 5, 4, 7},
                            {Orientation::NoseRight, 4, 7, 3, 5},
                            {Orientation::NoseDown, 3, 5, 1, 4},
                            {Orientation::NoseLeft, 1, 4, 3, 5}};
    int legal = 0;
    for (const Range& g : ranges) {
        for (int c = -2; c <= 10; ++c) {
            for (int r = -2; r <= 10; ++r) {
                const bool inside = c >= g.c0 && c <= g.c1 && r >= g.r0 && r <= g.r1;
                EXPECT_EQ(FitsGrid7(c, r, g.o), inside) << c << "," << r << " o" << static_cast<int>(g.o);
                legal += inside;
            }
        }
    }
    EXPECT_EQ(legal, 48);

    // The list is in headId then orientation order, and no placement covers a corner.
    const auto& list = LegalPlacements7();
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(FitsGrid7(list[i]));
        for (int corner : {1, 7, 43, 49}) EXPECT_FALSE(kGrid7.Covers(list[i], corner));
        if (i == 0) continue;
        const int prev = 10 * list[i - 1].headColumn + list[i - 1].headRow;
        const int id = 10 * list[i].headColumn + list[i].headRow;
        EXPECT_TRUE(prev < id || (prev == id && list[i - 1].orientation < list[i].orientation));
    }
}

TEST(Board7, FootprintOffTheGrid) {
    const FootprintCells cells = Footprint(1, 1, Orientation::NoseUp);
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](CellPos p) { return p.row <= 0; }));
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](CellPos p) { return p.column == -1; }));
    EXPECT_FALSE(FitsGrid7(1, 1, Orientation::NoseUp));
}

TEST(Board7, StrikeResultOnTheDefaultAircraft) {
    struct Case {
        int cell;
        StrikeResult result;
    };
    const Case cases[] = {{32, StrikeResult::HeadHit}, {18, StrikeResult::BodyHit}, {25, StrikeResult::BodyHit},
                          {11, StrikeResult::BodyHit}, {17, StrikeResult::Miss},    {31, StrikeResult::Miss},
                          {1, StrikeResult::Miss},     {0, StrikeResult::Miss},     {50, StrikeResult::Miss}};
    for (const Case& c : cases) EXPECT_EQ(StrikeResultAt(DefaultOwnAircraft, c.cell), c.result) << c.cell;
    EXPECT_EQ(CellsOf(DefaultOwnAircraft), (std::vector<int>{32, 23, 24, 25, 26, 27, 18, 10, 11, 12}));
}

TEST(OwnGrid7, ShiftsFromTheDefaultAndTheirRefusals) {
    struct Case {
        std::vector<PlacementAction> moves;
        int head;
        std::vector<int> someCells;
    };
    using A = PlacementAction;
    const Case cases[] = {
        {{A::MoveUp}, 39, {}},
        {{A::MoveUp, A::MoveUp}, 46, {}},
        {{A::MoveUp, A::MoveUp, A::MoveUp}, 46, {}},
        {{A::MoveDown}, 25, {3, 4, 5}},
        {{A::MoveDown, A::MoveDown}, 25, {3, 4, 5}},
        {{A::MoveLeft}, 31, {22, 23, 24, 25, 26}},
        {{A::MoveLeft, A::MoveLeft}, 31, {22, 23, 24, 25, 26}},
        {{A::MoveRight}, 33, {}},
        {{A::MoveRight, A::MoveRight}, 33, {}},
    };
    for (const Case& c : cases) {
        OwnGrid7 grid;
        for (PlacementAction m : c.moves) grid.ShiftOwnAircraft(m);
        const Aircraft& a = grid.OwnAircraft();
        EXPECT_EQ(CellOf7(a.headColumn, a.headRow), c.head);
        EXPECT_EQ(a.orientation, Orientation::NoseUp);
        const std::vector<int> cells = CellsOf(a);
        EXPECT_EQ(IntactCells(grid), std::set<int>(cells.begin(), cells.end()));
        for (int n : c.someCells) EXPECT_NE(std::find(cells.begin(), cells.end(), n), cells.end()) << n;
    }
}

TEST(OwnGrid7, ShiftLimitsOfEveryOrientation) {
    // Refused at: MoveUp row, MoveLeft column, MoveRight column, MoveDown row.
    struct Limits {
        Orientation o;
        int up, left, right, down;
    };
    const Limits limits[] = {{Orientation::NoseUp, 7, 3, 5, 4},
                             {Orientation::NoseRight, 5, 4, 7, 3},
                             {Orientation::NoseDown, 4, 3, 5, 1},
                             {Orientation::NoseLeft, 5, 1, 4, 3}};
    for (const Limits& l : limits) {
        for (const Aircraft& start : LegalPlacements7()) {
            if (start.orientation != l.o) continue;
            const struct {
                PlacementAction action;
                bool refused;
                int dc, dr;
            } steps[] = {{PlacementAction::MoveUp, start.headRow == l.up, 0, 1},
                         {PlacementAction::MoveLeft, start.headColumn == l.left, -1, 0},
                         {PlacementAction::MoveRight, start.headColumn == l.right, 1, 0},
                         {PlacementAction::MoveDown, start.headRow == l.down, 0, -1}};
            for (const auto& s : steps) {
                OwnGrid7 grid;
                ASSERT_TRUE(grid.SetOwnAircraft(start));
                EXPECT_EQ(grid.ShiftOwnAircraft(s.action), !s.refused);
                const Aircraft expected = s.refused ? start
                                                    : Aircraft{start.headColumn + s.dc, start.headRow + s.dr, start.orientation};
                EXPECT_EQ(grid.OwnAircraft(), expected);
            }
        }
    }
}

TEST(OwnGrid7, QuarterTurnAboutTheCentre) {
    OwnGrid7 grid;
    grid.TurnOwnAircraft();
    EXPECT_EQ(grid.OwnAircraft(), (Aircraft{5, 4, Orientation::NoseRight}));
    EXPECT_EQ(CellsOf(grid.OwnAircraft()), (std::vector<int>{26, 11, 18, 25, 32, 39, 24, 16, 23, 30}));
    for (int i = 0; i < 3; ++i) grid.TurnOwnAircraft();
    EXPECT_EQ(grid.OwnAircraft(), DefaultOwnAircraft);

    OwnGrid7 raised;
    raised.ShiftOwnAircraft(PlacementAction::MoveUp);
    raised.TurnOwnAircraft();
    EXPECT_EQ(raised.OwnAircraft(), (Aircraft{6, 4, Orientation::NoseRight}));

    // Every legal placement turns into a legal one, every footprint cell
    // (c, r) goes to (r, 8 - c), and four turns give it back.
    for (const Aircraft& a : LegalPlacements7()) {
        OwnGrid7 g;
        ASSERT_TRUE(g.SetOwnAircraft(a));
        g.TurnOwnAircraft();
        ASSERT_TRUE(FitsGrid7(g.OwnAircraft()));
        std::set<int> turned;
        for (const CellPos& p : Footprint(a)) turned.insert(CellOf7(p.row, 8 - p.column));
        EXPECT_EQ(IntactCells(g), turned);
        for (int i = 0; i < 3; ++i) g.TurnOwnAircraft();
        EXPECT_EQ(g.OwnAircraft(), a);
    }
}

TEST(OwnGrid7, IllegalPlacementIsRefused) {
    OwnGrid7 grid;
    EXPECT_FALSE(grid.SetOwnAircraft({1, 1, Orientation::NoseUp}));
    EXPECT_FALSE(grid.SetOwnAircraft({4, 4, static_cast<Orientation>(9)}));
    EXPECT_EQ(grid.OwnAircraft(), DefaultOwnAircraft);
}

}  // namespace
}  // namespace kestrova

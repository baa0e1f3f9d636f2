/*
 * Checks how an OwnGrid places, shifts and turns aircraft on the 7x7 and 9x9 boards, and that a
 * refused change leaves the grid as it was. Tests lay aircraft out on a new grid, act on it, then
 * compare positions, Intact cells and captions with worked or computed values. ExpectConsistent
 * derives the marks and captions again from the aircraft positions, while snapshots taken before
 * and after show whether anything changed. Columns and rows count from 1 on both boards, but cell
 * numbers start at 0 on 9x9 and at 1 on 7x7.
 */
#include "GridSnapshot.h"

#include "game/Board7.h"
#include "game/Board9.h"

#include <gtest/gtest.h>

#include <set>

namespace kestrova {
namespace {

using A = PlacementAction;
constexpr Orientation Up = Orientation::NoseUp, Right = Orientation::NoseRight,
                      Down = Orientation::NoseDown, Left = Orientation::NoseLeft;

// Adds one for each comparison that holds, so two whole aircraft that share no cell give 20.
int IntactCount(const OwnGrid& g) {
    int n = 0;
    for (int cell = 0; cell < kCellCount; ++cell) n += g.Mark(cell) == CellMark::Intact;
    return n;
}

// The Intact cells are exactly the footprints, the captions (9x9 only)
// exactly on the heads, and no two aircraft share a cell.
void ExpectConsistent(const OwnGrid& g) {
    const GridGeometry& geometry = g.Rules().geometry;
    // The bounds come from the board's own geometry because the two boards number their cells
    // differently.
    for (int cell = geometry.firstCell; cell <= geometry.LastCell(); ++cell) {
        bool covered = false;
        int caption = 0;
        // Aircraft numbers start at 1, which leaves caption 0 free to mean that the cell has none.
        for (int n = 1; n <= g.AircraftCount(); ++n) {
            const Aircraft& a = g.OwnAircraft(n);
            // An overlap would go unnoticed here, since a cell covered twice is still just
            // covered; the layout check after the loop deals with that.
            covered = covered || geometry.Covers(a, cell);
            if (g.Rules().headCaptions && cell == geometry.CellOf(a.headColumn, a.headRow)) caption = n;
        }
        EXPECT_EQ(g.Mark(cell) == CellMark::Intact, covered) << cell;
        EXPECT_EQ(g.Caption(cell), caption) << cell;
    }
    if (g.AircraftCount() == 2) EXPECT_TRUE(LegalLayout(g.OwnAircraft(1), g.OwnAircraft(2)));
    else EXPECT_TRUE(geometry.Fits(g.OwnAircraft(1)));
}

TEST(DefaultLayout, OneNoseUpAircraftOnSevenBySeven) {
    OwnGrid g(kBoard7);
    g.PlaceDefaultLayout();
    EXPECT_EQ(g.OwnAircraft(1), DefaultOwnAircraft);
    std::set<int> intact;
    for (int cell = 1; cell <= kCells7; ++cell)
        if (g.Mark(cell) == CellMark::Intact) intact.insert(cell);
    // Cells are (row - 1) * 7 + column, so the head at column 4, row 5 is 32. Below it come the
    // five-cell wing 23 to 27, the body cell 18 and the three-cell tail 10 to 12.
    EXPECT_EQ(intact, (std::set<int>{32, 23, 24, 25, 26, 27, 18, 10, 11, 12}));
    EXPECT_EQ(g.Caption(32), 0) << "no caption on 7x7";
}

TEST(DefaultLayout, TwoNoseUpAircraftWithRowFiveEmpty) {
    OwnGrid g(kBoard9);
    g.PlaceDefaultLayout();
    EXPECT_EQ(g.OwnAircraft(1), (Aircraft{5, 9, Up}));
    EXPECT_EQ(g.OwnAircraft(2), (Aircraft{5, 4, Up}));
    // Here a cell is (row - 1) * 9 + (column - 1): the head at column 5, row 9 gives 72 + 4 = 76,
    // and the one at row 4 gives 31.
    EXPECT_EQ(g.Caption(76), 1);
    EXPECT_EQ(g.Caption(31), 2);
    EXPECT_EQ(IntactCount(g), 20);
    for (int column = 1; column <= 9; ++column) EXPECT_EQ(g.Mark(CellOf(column, 5)), CellMark::Unmarked);
    ExpectConsistent(g);
}

// Each row: the board, the moves made from its default layout, whether the
// last one is accepted, and where the moved aircraft stands afterwards.
struct MoveCase {
    const char* name;
    const BoardRules* board;
    // Must hold at least one move, because the test reads back(); the moves before the last are
    // set-up and their results are not checked.
    std::vector<std::pair<int, A>> moves;
    bool lastAccepted;
    // The aircraft to inspect, which need not be the one named in the last move: the cases with an
    // unknown number look at aircraft 1.
    int aircraft;
    Aircraft after;
};

class MoveOwnAircraftTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveOwnAircraftTest, AcceptsOrRefusesWholly) {
    const MoveCase& c = GetParam();
    OwnGrid g(*c.board);
    g.PlaceDefaultLayout();
    // Writing i + 1 < size() keeps the last move out of the loop without subtracting from an
    // unsigned size.
    for (std::size_t i = 0; i + 1 < c.moves.size(); ++i) g.MoveOwnAircraft(c.moves[i].first, c.moves[i].second);
    const GridSnapshot before = GridSnapshot::Of(g);
    RecordingBoardView view;
    // Attached after the set-up moves, so that the cells recorded belong to the last move alone.
    g.SetView(&view);
    EXPECT_EQ(g.MoveOwnAircraft(c.moves.back().first, c.moves.back().second), c.lastAccepted);
    const GridSnapshot after = GridSnapshot::Of(g);

    EXPECT_EQ(g.OwnAircraft(c.aircraft), c.after);
    ExpectConsistent(g);
    if (c.lastAccepted) {
        // Holds for FourRotatesComeBack too: its snapshot is taken after three turns, so the
        // fourth still changes the grid.
        EXPECT_FALSE(before == after);
        EXPECT_FALSE(view.ownCells.empty());
    } else {
        EXPECT_TRUE(before == after) << "a refused move left a trace";
        EXPECT_TRUE(view.ownCells.empty()) << "a refused move repainted cells";
    }
}

// On 9x9 a turn keeps the body cell: nose up at (5, 9) has its body at (5, 7), so nose right puts
// the head at (7, 7). After two steps left, aircraft 2 has its body at (3, 2); turned, its wing
// would span rows 0 to 4, hence the refusal. On 7x7 the turn is about the grid's centre (4, 4), so
// a head at (4, 6) goes to (6, 4). The names become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveOwnAircraftTest,
    ::testing::Values(
        MoveCase{"UpOfOneAtTheTopEdge", &kBoard9, {{1, A::MoveUp}}, false, 1, {5, 9, Up}},
        MoveCase{"DownOfTwoAtTheBottomEdge", &kBoard9, {{2, A::MoveDown}}, false, 2, {5, 4, Up}},
        MoveCase{"OneDownIntoTheEmptyRow", &kBoard9, {{1, A::MoveDown}}, true, 1, {5, 8, Up}},
        MoveCase{"SecondDownOntoTheOtherHead", &kBoard9, {{1, A::MoveDown}, {1, A::MoveDown}}, false, 1, {5, 8, Up}},
        MoveCase{"RotateAboutTheBody", &kBoard9, {{1, A::Rotate}}, true, 1, {7, 7, Right}},
        MoveCase{"FourRotatesComeBack", &kBoard9,
                 {{1, A::Rotate}, {1, A::Rotate}, {1, A::Rotate}, {1, A::Rotate}}, true, 1, {5, 9, Up}},
        MoveCase{"RotateOffTheEdgeKeepsOrientation", &kBoard9, {{2, A::MoveLeft}, {2, A::MoveLeft}, {2, A::Rotate}},
                 false, 2, {3, 4, Up}},
        MoveCase{"LeftWithTheTailInColumnOne", &kBoard9,
                 {{1, A::Rotate}, {1, A::MoveLeft}, {1, A::MoveLeft}, {1, A::MoveLeft}, {1, A::MoveLeft}},
                 false, 1, {4, 7, Right}},
        MoveCase{"UpOntoTheOtherTail", &kBoard9, {{1, A::MoveDown}, {2, A::MoveUp}}, false, 2, {5, 4, Up}},
        MoveCase{"UnknownAircraftNumber", &kBoard9, {{3, A::MoveDown}}, false, 1, {5, 9, Up}},
        MoveCase{"UnknownAction", &kBoard9, {{1, static_cast<A>(7)}}, false, 1, {5, 9, Up}},
        MoveCase{"SevenUp", &kBoard7, {{1, A::MoveUp}}, true, 1, {4, 6, Up}},
        MoveCase{"SevenUpToTheTopRow", &kBoard7, {{1, A::MoveUp}, {1, A::MoveUp}}, true, 1, {4, 7, Up}},
        MoveCase{"SevenUpPastTheTop", &kBoard7, {{1, A::MoveUp}, {1, A::MoveUp}, {1, A::MoveUp}}, false, 1, {4, 7, Up}},
        MoveCase{"SevenDownToTheBottom", &kBoard7, {{1, A::MoveDown}}, true, 1, {4, 4, Up}},
        MoveCase{"SevenDownPastTheBottom", &kBoard7, {{1, A::MoveDown}, {1, A::MoveDown}}, false, 1, {4, 4, Up}},
        MoveCase{"SevenLeftPastTheEdge", &kBoard7, {{1, A::MoveLeft}, {1, A::MoveLeft}}, false, 1, {3, 5, Up}},
        MoveCase{"SevenRightPastTheEdge", &kBoard7, {{1, A::MoveRight}, {1, A::MoveRight}}, false, 1, {5, 5, Up}},
        MoveCase{"SevenTurnsAboutTheCentre", &kBoard7, {{1, A::Rotate}}, true, 1, {5, 4, Right}},
        MoveCase{"SevenRaisedThenTurned", &kBoard7, {{1, A::MoveUp}, {1, A::Rotate}}, true, 1, {6, 4, Right}},
        MoveCase{"SevenHasNoSecondAircraft", &kBoard7, {{2, A::MoveDown}}, false, 1, {4, 5, Up}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every legal 7x7 placement: each step moves one cell unless the aircraft
// would leave the grid; a turn maps every footprint cell (c, r) to (r, 8 - c)
// and four turns give it back.
TEST(MoveOwnAircraft, EveryLegalSevenBySevenPlacementMovesAndTurnsWithinTheGrid) {
    const struct {
        A action;
        int dc, dr;
    } steps[] = {{A::MoveUp, 0, 1}, {A::MoveLeft, -1, 0}, {A::MoveRight, 1, 0}, {A::MoveDown, 0, -1}};
    for (const Aircraft& start : LegalPlacements7()) {
        for (const auto& step : steps) {
            // A new grid for each step, so that every step begins at the same start and not where
            // the previous one ended.
            OwnGrid g(kBoard7);
            ASSERT_TRUE(g.PlaceLayout({start}));
            const Aircraft moved{start.headColumn + step.dc, start.headRow + step.dr, start.orientation};
            // The expected answer comes from the geometry alone; with a single aircraft, the edge
            // is the only obstacle.
            const bool fits = kGrid7.Fits(moved);
            EXPECT_EQ(g.MoveOwnAircraft(1, step.action), fits);
            EXPECT_EQ(g.OwnAircraft(1), fits ? moved : start);
            ExpectConsistent(g);
        }
        OwnGrid g(kBoard7);
        ASSERT_TRUE(g.PlaceLayout({start}));
        // No turn may be refused here: the mapping takes columns and rows of 1 to 7 to values in 1
        // to 7 again.
        ASSERT_TRUE(g.MoveOwnAircraft(1, A::Rotate));
        std::set<int> turned, intact;
        // For example, a cell at column 4, row 5 goes to column 5, row 4, which is cell 26.
        for (const CellPos& p : Footprint(start)) turned.insert(CellOf7(p.row, 8 - p.column));
        for (int cell = 1; cell <= kCells7; ++cell)
            if (g.Mark(cell) == CellMark::Intact) intact.insert(cell);
        EXPECT_EQ(intact, turned);
        // Three more turns make four in all; a refused one would show in the comparison below.
        for (int i = 0; i < 3; ++i) g.MoveOwnAircraft(1, A::Rotate);
        EXPECT_EQ(g.OwnAircraft(1), start);
    }
}

TEST(MoveOwnAircraft, RotateMovesTheCaption) {
    OwnGrid g(kBoard9);
    g.PlaceDefaultLayout();
    g.MoveOwnAircraft(1, A::Rotate);
    // The head is now at column 7, row 7, and 6 * 9 + 6 = 60.
    EXPECT_EQ(HeadCell(g.OwnAircraft(1)), 60);
    EXPECT_EQ(g.Caption(60), 1);
    EXPECT_EQ(g.Caption(76), 0);
    EXPECT_EQ(g.Caption(31), 2);
    // Columns 4 to 7 and rows 5 to 9.
    for (int cell = 0; cell < kCellCount; ++cell)
        if (CoversCell(g.OwnAircraft(1), cell)) {
            EXPECT_GE(ColumnOf(cell), 4);
            EXPECT_LE(ColumnOf(cell), 7);
            // Row 9 is the top row of the board, so the rows need no upper check.
            EXPECT_GE(RowOf(cell), 5);
        }
}

TEST(MoveOwnAircraft, NothingMovesOnceStrikesHaveLanded) {
    OwnGrid g(kBoard9);
    g.PlaceDefaultLayout();
    g.ResolveIncomingStrike(CellOf(5, 5));  // a miss in the empty row
    // Taken after the strike, so the mark left by the miss is part of both snapshots. The move
    // itself is one that an unstruck default layout accepts.
    const GridSnapshot before = GridSnapshot::Of(g);
    g.MoveOwnAircraft(1, A::MoveDown);
    EXPECT_TRUE(before == GridSnapshot::Of(g));
}

TEST(MoveOwnAircraft, NothingToMoveOnAClearedGrid) {
    OwnGrid g(kBoard9);
    // No layout has been placed, so both aircraft numbers must be refused.
    EXPECT_FALSE(g.MoveOwnAircraft(1, A::MoveUp));
    EXPECT_FALSE(g.MoveOwnAircraft(2, A::Rotate));
    EXPECT_EQ(IntactCount(g), 0);
}

TEST(PlaceLayout, RefusesAnIllegalLayoutUntouched) {
    OwnGrid g(kBoard9);
    g.PlaceDefaultLayout();
    const GridSnapshot before = GridSnapshot::Of(g);
    // Both aircraft fit the board, but the first one's tail covers columns 4 to 6 of row 6, where
    // the second has its head.
    EXPECT_FALSE(g.PlaceLayout({{5, 9, Up}, {6, 6, Up}}));
    // Nose left at (1, 1) puts the wing in column 2 from row -1 to row 3, off the board.
    EXPECT_FALSE(g.PlaceLayout({{5, 9, Up}, {1, 1, Left}}));
    EXPECT_FALSE(g.PlaceLayout({{5, 9, Up}}));  // one aircraft short
    EXPECT_TRUE(before == GridSnapshot::Of(g));
    // Legal although both touch an edge: the first stays within columns 1 to 5, the second within
    // 6 to 9. This shows that the earlier refusals do not block a later good layout.
    EXPECT_TRUE(g.PlaceLayout({{3, 6, Down}, {6, 5, Left}}));
    ExpectConsistent(g);

    OwnGrid seven(kBoard7);
    seven.PlaceDefaultLayout();
    EXPECT_FALSE(seven.PlaceLayout({{1, 1, Up}}));
    // The head position would fit with the nose up, so only the orientation, outside the four
    // named values, is at fault.
    EXPECT_FALSE(seven.PlaceLayout({{4, 4, static_cast<Orientation>(9)}}));
    EXPECT_EQ(seven.OwnAircraft(1), DefaultOwnAircraft);
}

}  // namespace
}  // namespace kestrova

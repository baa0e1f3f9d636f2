#include "GridSnapshot.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

using A = PlacementAction;
constexpr Orientation Up = Orientation::NoseUp, Right = Orientation::NoseRight,
                      Down = Orientation::NoseDown, Left = Orientation::NoseLeft;

int IntactCount(const OwnGrid& g) {
    int n = 0;
    for (int cell = 0; cell < kCellCount; ++cell) n += g.Mark(cell) == CellMark::Intact;
    return n;
}

// The Intact cells are exactly the two footprints, the captions exactly on the heads.
void ExpectConsistent(const OwnGrid& g) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        const bool covered = CoversCell(g.OwnAircraft(1), cell) || CoversCell(g.OwnAircraft(2), cell);
        EXPECT_EQ(g.Mark(cell) == CellMark::Intact, covered) << cell;
        const int caption = cell == HeadCell(g.OwnAircraft(1)) ? 1 : cell == HeadCell(g.OwnAircraft(2)) ? 2 : 0;
        EXPECT_EQ(g.Caption(cell), caption) << cell;
    }
    EXPECT_TRUE(LegalLayout(g.OwnAircraft(1), g.OwnAircraft(2)));
}

TEST(DefaultLayout, TwoNoseUpAircraftWithRowFiveEmpty) {
    OwnGrid g;
    g.PlaceDefaultLayout();
    EXPECT_EQ(g.OwnAircraft(1), (Aircraft{5, 9, Up}));
    EXPECT_EQ(g.OwnAircraft(2), (Aircraft{5, 4, Up}));
    EXPECT_EQ(g.Caption(76), 1);
    EXPECT_EQ(g.Caption(31), 2);
    EXPECT_EQ(IntactCount(g), 20);
    for (int column = 1; column <= 9; ++column) EXPECT_EQ(g.Mark(CellOf(column, 5)), CellMark::Unmarked);
    ExpectConsistent(g);
}

// Each row: the moves made from the default layout, whether the last one is
// accepted, and where the moved aircraft stands afterwards.
struct MoveCase {
    const char* name;
    std::vector<std::pair<int, A>> moves;
    bool lastAccepted;
    int aircraft;
    Aircraft after;
};

class MoveOwnAircraftTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveOwnAircraftTest, AcceptsOrRefusesWholly) {
    const MoveCase& c = GetParam();
    OwnGrid g;
    g.PlaceDefaultLayout();
    for (std::size_t i = 0; i + 1 < c.moves.size(); ++i) g.MoveOwnAircraft(c.moves[i].first, c.moves[i].second);
    const GridSnapshot before = GridSnapshot::Of(g);
    RecordingBoardView view;
    g.SetView(&view);
    g.MoveOwnAircraft(c.moves.back().first, c.moves.back().second);
    const GridSnapshot after = GridSnapshot::Of(g);

    EXPECT_EQ(g.OwnAircraft(c.aircraft), c.after);
    ExpectConsistent(g);
    if (c.lastAccepted) {
        EXPECT_FALSE(before == after);
        EXPECT_FALSE(view.ownCells.empty());
    } else {
        EXPECT_TRUE(before == after) << "a refused move left a trace";
        EXPECT_TRUE(view.ownCells.empty()) << "a refused move repainted cells";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveOwnAircraftTest,
    ::testing::Values(
        MoveCase{"UpOfOneAtTheTopEdge", {{1, A::MoveUp}}, false, 1, {5, 9, Up}},
        MoveCase{"DownOfTwoAtTheBottomEdge", {{2, A::MoveDown}}, false, 2, {5, 4, Up}},
        MoveCase{"OneDownIntoTheEmptyRow", {{1, A::MoveDown}}, true, 1, {5, 8, Up}},
        MoveCase{"SecondDownOntoTheOtherHead", {{1, A::MoveDown}, {1, A::MoveDown}}, false, 1, {5, 8, Up}},
        MoveCase{"RotateAboutTheBody", {{1, A::Rotate}}, true, 1, {7, 7, Right}},
        MoveCase{"FourRotatesComeBack",
                 {{1, A::Rotate}, {1, A::Rotate}, {1, A::Rotate}, {1, A::Rotate}}, true, 1, {5, 9, Up}},
        MoveCase{"RotateOffTheEdgeKeepsOrientation", {{2, A::MoveLeft}, {2, A::MoveLeft}, {2, A::Rotate}},
                 false, 2, {3, 4, Up}},
        MoveCase{"LeftWithTheTailInColumnOne",
                 {{1, A::Rotate}, {1, A::MoveLeft}, {1, A::MoveLeft}, {1, A::MoveLeft}, {1, A::MoveLeft}},
                 false, 1, {4, 7, Right}},
        MoveCase{"UpOntoTheOtherTail", {{1, A::MoveDown}, {2, A::MoveUp}}, false, 2, {5, 4, Up}},
        MoveCase{"UnknownAircraftNumber", {{3, A::MoveDown}}, false, 1, {5, 9, Up}},
        MoveCase{"UnknownAction", {{1, static_cast<A>(7)}}, false, 1, {5, 9, Up}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoveOwnAircraft, RotateMovesTheCaption) {
    OwnGrid g;
    g.PlaceDefaultLayout();
    g.MoveOwnAircraft(1, A::Rotate);
    EXPECT_EQ(HeadCell(g.OwnAircraft(1)), 60);
    EXPECT_EQ(g.Caption(60), 1);
    EXPECT_EQ(g.Caption(76), 0);
    EXPECT_EQ(g.Caption(31), 2);
    // Columns 4 to 7 and rows 5 to 9.
    for (int cell = 0; cell < kCellCount; ++cell)
        if (CoversCell(g.OwnAircraft(1), cell)) {
            EXPECT_GE(ColumnOf(cell), 4);
            EXPECT_LE(ColumnOf(cell), 7);
            EXPECT_GE(RowOf(cell), 5);
        }
}

TEST(MoveOwnAircraft, NothingMovesOnceStrikesHaveLanded) {
    OwnGrid g;
    g.PlaceDefaultLayout();
    g.ResolveIncomingStrike(CellOf(5, 5));  // a miss in the empty row
    const GridSnapshot before = GridSnapshot::Of(g);
    g.MoveOwnAircraft(1, A::MoveDown);
    EXPECT_TRUE(before == GridSnapshot::Of(g));
}

TEST(MoveOwnAircraft, NothingToMoveOnAClearedGrid) {
    OwnGrid g;
    g.MoveOwnAircraft(1, A::MoveUp);
    g.MoveOwnAircraft(2, A::Rotate);
    EXPECT_EQ(IntactCount(g), 0);
}

TEST(PlaceLayout, RefusesAnIllegalLayoutUntouched) {
    OwnGrid g;
    g.PlaceDefaultLayout();
    const GridSnapshot before = GridSnapshot::Of(g);
    EXPECT_FALSE(g.PlaceLayout({5, 9, Up}, {6, 6, Up}));
    EXPECT_FALSE(g.PlaceLayout({5, 9, Up}, {1, 1, Left}));
    EXPECT_TRUE(before == GridSnapshot::Of(g));
    EXPECT_TRUE(g.PlaceLayout({3, 6, Down}, {6, 5, Left}));
    ExpectConsistent(g);
}

}  // namespace
}  // namespace kestrova

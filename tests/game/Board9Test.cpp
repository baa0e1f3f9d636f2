#include "game/Board9.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kestrova {
namespace {

TEST(CellIndex, NumbersRunRowByRowFromTheBottomLeft) {
    struct Case { int column, row, cell; };
    const Case cases[] = {{1, 1, 0}, {9, 1, 8}, {1, 9, 72}, {9, 9, 80}, {5, 9, 76}, {5, 4, 31}, {1, 2, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(CellOf(c.column, c.row), c.cell) << c.column << "," << c.row;
        EXPECT_EQ(ColumnOf(c.cell), c.column) << c.cell;
        EXPECT_EQ(RowOf(c.cell), c.row) << c.cell;
    }
    for (int cell = 0; cell < kCellCount; ++cell) EXPECT_EQ(CellOf(ColumnOf(cell), RowOf(cell)), cell);
}

TEST(CellIndex, OffGridBelowOneAndAboveNine) {
    EXPECT_FALSE(OffGrid(1, 1));
    EXPECT_FALSE(OffGrid(9, 9));
    for (int bad : {0, -1, -100, 10})
        EXPECT_TRUE(OffGrid(bad, 5) && OffGrid(5, bad)) << bad;
}

TEST(CellIndex, AircraftOnAndOffTheGrid) {
    struct Case { int column, row; Orientation o; bool off; };
    const Case cases[] = {
        {5, 9, Orientation::NoseUp, false},    // head in the top row
        {5, 3, Orientation::NoseUp, true},     // tail in row 0
        {6, 5, Orientation::NoseLeft, false},
        {7, 5, Orientation::NoseLeft, true},   // tail in column 10
        {3, 5, Orientation::NoseRight, true},  // tail in column 0
        {5, 2, Orientation::NoseRight, true},  // a wing in row 0
        {4, 3, Orientation::NoseRight, false},
        {3, 6, Orientation::NoseDown, false},
        {3, 7, Orientation::NoseDown, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AircraftOffGrid(c.column, c.row, c.o), c.off) << c.column << "," << c.row << " o" << int(c.o);
}

TEST(CellIndex, ThirtyLegalHeadsPerOrientationInTheirRanges) {
    struct Range { Orientation o; int c0, c1, r0, r1; };
    const Range ranges[] = {{Orientation::NoseUp, 3, 7, 4, 9},
                            {Orientation::NoseRight, 4, 9, 3, 7},
                            {Orientation::NoseDown, 3, 7, 1, 6},
                            {Orientation::NoseLeft, 1, 6, 3, 7}};
    for (const Range& r : ranges) {
        int legal = 0;
        for (int c = -2; c <= 12; ++c)
            for (int row = -2; row <= 12; ++row) {
                const bool inRange = c >= r.c0 && c <= r.c1 && row >= r.r0 && row <= r.r1;
                EXPECT_EQ(!AircraftOffGrid(c, row, r.o), inRange) << c << "," << row;
                legal += inRange;
            }
        EXPECT_EQ(legal, 30);
    }
}

TEST(CellIndex, CoversCellMatchesTheFootprintOnly) {
    const Aircraft a{5, 9, Orientation::NoseUp};
    std::set<int> cells;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (CoversCell(a, cell)) cells.insert(cell);
    EXPECT_EQ(cells, (std::set<int>{76, 65, 66, 67, 68, 69, 58, 48, 49, 50}));
    // A cell off the grid never aliases onto one across the edge.
    const Aircraft offEdge{1, 5, Orientation::NoseRight};  // wings and tail in columns 0 and -2
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (CoversCell(offEdge, cell)) {
            EXPECT_EQ(ColumnOf(cell), 1) << cell;
        }
    }
}

TEST(CellIndex, LegalLayoutsMayTouchButNeverShareACell) {
    const Aircraft up{5, 9, Orientation::NoseUp};  // rows 6 to 9, tail (4..6, 6)
    EXPECT_TRUE(LegalLayout(up, {5, 4, Orientation::NoseUp}));   // the default layout
    EXPECT_TRUE(LegalLayout(up, {5, 5, Orientation::NoseUp}));   // wing bar right under the tail bar
    EXPECT_TRUE(LegalLayout(up, {7, 6, Orientation::NoseUp}));   // head beside the tail bar's end
    EXPECT_FALSE(LegalLayout(up, {6, 6, Orientation::NoseUp}));  // head on the tail bar: one shared cell
    EXPECT_FALSE(LegalLayout(up, {5, 3, Orientation::NoseUp}));  // second one off the grid

    // Over all pairs of aircraft on the grid, 2352 unordered pairs share no cell.
    std::vector<Aircraft> onGrid;
    for (int o = 1; o <= 4; ++o)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (!AircraftOffGrid(c, r, Orientation(o))) onGrid.push_back({c, r, Orientation(o)});
    ASSERT_EQ(onGrid.size(), 120u);
    int legal = 0;
    for (std::size_t i = 0; i < onGrid.size(); ++i)
        for (std::size_t j = i + 1; j < onGrid.size(); ++j) legal += LegalLayout(onGrid[i], onGrid[j]);
    EXPECT_EQ(legal, 2352);
}

}  // namespace
}  // namespace kestrova

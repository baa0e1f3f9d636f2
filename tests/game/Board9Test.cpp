#include "game/Board9.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kestrova {
namespace {

TEST(Board9, AircraftOnAndOffTheGrid) {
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

TEST(Board9, CoversCellMatchesTheFootprintOnly) {
    const Aircraft a{5, 9, Orientation::NoseUp};
    std::set<int> cells;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (CoversCell(a, cell)) cells.insert(cell);
    EXPECT_EQ(cells, (std::set<int>{76, 65, 66, 67, 68, 69, 58, 48, 49, 50}));
}

TEST(Board9, LegalLayoutsMayTouchButNeverShareACell) {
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

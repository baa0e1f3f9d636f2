// The numbering and the aircraft ranges of both grids, from one geometry.
#include "game/GridGeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrova {
namespace {

// A grid with the cell numbers expected at its four corners. The 7x7 numbering begins at 1 and the
// 9x9 numbering at 0, so the tests take the bounds from the geometry.
struct Corners {
    const char* name;
    GridGeometry grid;
    int bottomLeft, bottomRight, topLeft, topRight;
};

TEST(GridGeometry, CellsRunRowByRowFromTheBottomLeftOnBothGrids) {
    const Corners cases[] = {{"7x7", kGrid7, 1, 7, 43, 49}, {"9x9", kGrid9, 0, 8, 72, 80}};
    for (const Corners& c : cases) {
        const GridGeometry& g = c.grid;
        const int n = g.size;
        EXPECT_EQ(g.CellOf(1, 1), c.bottomLeft) << c.name;
        EXPECT_EQ(g.CellOf(n, 1), c.bottomRight) << c.name;
        EXPECT_EQ(g.CellOf(1, n), c.topLeft) << c.name;
        EXPECT_EQ(g.CellOf(n, n), c.topRight) << c.name;
        EXPECT_EQ(g.CellOf(1, 2), c.bottomLeft + n) << c.name;
        // Number to column and row and back must be lossless: 7x7 cell 11 is column 4, row 2, and
        // 1 * 7 + 4 is 11 again.
        for (int cell = g.firstCell; cell <= g.LastCell(); ++cell) {
            ASSERT_TRUE(g.IsCell(cell));
            EXPECT_EQ(g.CellOf(g.ColumnOf(cell), g.RowOf(cell)), cell) << c.name;
        }
        EXPECT_FALSE(g.IsCell(g.firstCell - 1)) << c.name;
        EXPECT_FALSE(g.IsCell(g.LastCell() + 1)) << c.name;
        // Columns and rows count from 1 on both grids, so 0 is off the 9x9 grid too, although 0 is
        // a valid cell number there.
        for (int bad : {0, -1, n + 1}) EXPECT_FALSE(g.OnGrid(bad, 1) || g.OnGrid(1, bad)) << c.name << " " << bad;
    }
}

// The legal heads of each orientation form a rectangle: columns and rows
// from the margin the wings and the tail need to the grid's far edge.
TEST(GridGeometry, LegalHeadsOfEachOrientationOnBothGrids) {
    struct Range {
        Orientation o;
        int c0, c1fromEdge, r0, r1fromEdge;  // c1 = size - c1fromEdge, r1 likewise
    };
    // Nose up on 7x7 allows columns 3 to 5 and rows 4 to 7, 3 * 4 = 12 heads; on 9x9 columns 3 to
    // 7 and rows 4 to 9, 5 * 6 = 30.
    const Range ranges[] = {{Orientation::NoseUp, 3, 2, 4, 0},
                            {Orientation::NoseRight, 4, 0, 3, 2},
                            {Orientation::NoseDown, 3, 2, 1, 3},
                            {Orientation::NoseLeft, 1, 3, 3, 2}};
    const struct {
        GridGeometry grid;
        int perOrientation;
    } grids[] = {{kGrid7, 12}, {kGrid9, 30}};
    for (const auto& [g, perOrientation] : grids) {
        for (const Range& r : ranges) {
            int legal = 0;
            // The scan runs past the grid at both ends, so heads that are off it altogether are
            // tested as well as heads too near an edge.
            for (int c = -2; c <= g.size + 3; ++c)
                for (int row = -2; row <= g.size + 3; ++row) {
                    const bool inside = c >= r.c0 && c <= g.size - r.c1fromEdge && row >= r.r0 &&
                                        row <= g.size - r.r1fromEdge;
                    EXPECT_EQ(g.Fits(c, row, r.o), inside) << g.size << ": " << c << "," << row << " o" << int(r.o);
                    legal += inside;
                }
            EXPECT_EQ(legal, perOrientation) << g.size;
        }
        // Head (3, 5) fits nose up on both grids, so only the orientation number, outside 1 to 4,
        // can be the cause of the refusal.
        EXPECT_FALSE(g.Fits(3, 5, static_cast<Orientation>(0)));
        EXPECT_FALSE(g.Fits(3, 5, static_cast<Orientation>(5)));
    }
}

TEST(GridGeometry, CoversOnlyTheFootprintAndNeverAcrossAnEdge) {
    for (const GridGeometry& g : {kGrid7, kGrid9}) {
        // Nose right at column 1: the wings and the tail stand in columns 0 and -2.
        const Aircraft offEdge{1, 4, Orientation::NoseRight};
        int covered = 0;
        for (int cell = g.firstCell; cell <= g.LastCell(); ++cell) {
            if (!g.Covers(offEdge, cell)) continue;
            ++covered;
            // Without a column check the wing in column 0 of row 4 would get number 3 * 7 + 0 = 21
            // on 7x7, which is column 7 of row 3.
            EXPECT_EQ(g.ColumnOf(cell), 1) << g.size << ": " << cell;
        }
        EXPECT_EQ(covered, 1) << "only the head is on the grid";
        EXPECT_FALSE(g.Covers(offEdge, g.LastCell() + 1));
    }
}

}  // namespace
}  // namespace kestrova

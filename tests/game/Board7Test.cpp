/*
 * Checks the 7x7 grid's placement list, footprints and strike answers against fixed expected
 * values. CellsOf turns a footprint into cell numbers, so an aircraft can be compared with a
 * literal list. Cells count from 1 at the bottom left, row by row: column 4 of row 5 is 4 * 7 + 4
 * = 32.
 */
#include "game/Board7.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kestrova {
namespace {

std::vector<int> CellsOf(const Aircraft& a) {
    std::vector<int> cells;
    for (const CellPos& p : Footprint(a)) cells.push_back(CellOf7(p.column, p.row));
    return cells;
}

TEST(Board7, FortyEightLegalPlacementsInHeadIdOrder) {
    // The list is in headId then orientation order, and no placement covers a corner.
    const auto& list = LegalPlacements7();
    ASSERT_EQ(list.size(), 48u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(FitsGrid7(list[i]));
        for (int corner : {1, 7, 43, 49}) EXPECT_FALSE(kGrid7.Covers(list[i], corner));
        if (i == 0) continue;
        // The id is 10 * column + row, so column 3, row 7 (37) comes before column 4, row 4 (44).
        // On equal ids the orientation must rise strictly, which also rules out duplicates.
        const int prev = 10 * list[i - 1].headColumn + list[i - 1].headRow;
        const int id = 10 * list[i].headColumn + list[i].headRow;
        EXPECT_TRUE(prev < id || (prev == id && list[i - 1].orientation < list[i].orientation));
    }
}

TEST(Board7, FootprintOffTheGrid) {
    // Footprint does not clip: with the head at (1, 1) the wing bar lies in row 0, columns -1 to
    // 3. FitsGrid7 is what refuses such a head.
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
    // Cells 0 and 50 lie just outside 1 to 49 and still answer Miss.
    const Case cases[] = {{32, StrikeResult::HeadHit}, {18, StrikeResult::BodyHit}, {25, StrikeResult::BodyHit},
                          {11, StrikeResult::BodyHit}, {17, StrikeResult::Miss},    {31, StrikeResult::Miss},
                          {1, StrikeResult::Miss},     {0, StrikeResult::Miss},     {50, StrikeResult::Miss}};
    for (const Case& c : cases) EXPECT_EQ(StrikeResultAt(DefaultOwnAircraft, c.cell), c.result) << c.cell;
    EXPECT_EQ(CellsOf(DefaultOwnAircraft), (std::vector<int>{32, 23, 24, 25, 26, 27, 18, 10, 11, 12}));
}

}  // namespace
}  // namespace kestrova

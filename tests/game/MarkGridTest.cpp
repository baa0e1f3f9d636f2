// The marks and captions of one grid and what reaches its screen.
#include "game/MarkGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova {
namespace {

// One repaint as the screen received it. Own and target paints share this type, so a single list
// can check their order and number as well as their content.
struct Paint {
    GridSide side;
    int cell;
    CellMark mark;
    int caption;
    bool operator==(const Paint& o) const {
        return side == o.side && cell == o.cell && mark == o.mark && caption == o.caption;
    }
};

// Target paints arrive without a caption and are logged with 0, so they can be compared in the
// same way as own paints.
struct PaintLog final : BoardView {
    std::vector<Paint> painted;
    std::vector<StrikeResult> cues;
    void ShowOwnCell(int cell, CellMark mark, int caption) override { painted.push_back({GridSide::Own, cell, mark, caption}); }
    void ShowTargetCell(int cell, CellMark mark) override { painted.push_back({GridSide::Target, cell, mark, 0}); }
    void PlayCue(StrikeResult result) override { cues.push_back(result); }
};

struct Grid {
    const char* name;
    GridGeometry geometry;
    GridSide side;
};
const Grid kGrids[] = {{"7x7 own", kGrid7, GridSide::Own},
                       {"7x7 target", kGrid7, GridSide::Target},
                       {"9x9 own", kGrid9, GridSide::Own},
                       {"9x9 target", kGrid9, GridSide::Target}};

TEST(MarkGrid, MarksAndCaptionsByCellNumberOnlyChangesRepainted) {
    for (const Grid& g : kGrids) {
        SCOPED_TRACE(g.name);
        const int first = g.geometry.firstCell, last = g.geometry.LastCell(), n = g.geometry.size;
        // Used as a factor on the expected captions: 1 keeps the number on an own grid, 0 turns it
        // into the 0 that the log holds for a target grid.
        const int shown = g.side == GridSide::Own;  // a target cell shows no caption
        MarkGrid grid(g.geometry, g.side);
        PaintLog log;
        grid.SetView(&log);
        EXPECT_FALSE(grid.HasStrikeMarks());

        // Four changes, four paints. Set writes mark and caption together, while SetMark and
        // SetCaption change one and leave the other.
        grid.Set(first, CellMark::StruckHead, 1);
        grid.SetMark(last, CellMark::Intact);
        grid.SetCaption(last, 2);
        grid.SetMark(last, CellMark::StruckBody);  // the caption stays
        EXPECT_EQ(grid.Mark(first), CellMark::StruckHead);
        EXPECT_EQ(grid.Caption(first), 1);
        // The same cell asked by column and row: (n, n) is the last cell and (1, 1) the first,
        // whatever number the grid starts from.
        EXPECT_EQ(grid.Mark(n, n), CellMark::StruckBody);
        EXPECT_EQ(grid.Mark(1, 1), CellMark::StruckHead);
        EXPECT_EQ(grid.Caption(last), 2);
        EXPECT_FALSE(grid.IsUnstruck(first));
        EXPECT_TRUE(grid.IsUnstruck(first + 1));
        EXPECT_TRUE(grid.HasStrikeMarks());
        // A caption change is painted on a target grid too, so its third entry repeats the second.
        // The last entry still carries caption 2, because SetMark did not touch it.
        const std::vector<Paint> expected = {{g.side, first, CellMark::StruckHead, shown * 1},
                                             {g.side, last, CellMark::Intact, 0},
                                             {g.side, last, CellMark::Intact, shown * 2},
                                             {g.side, last, CellMark::StruckBody, shown * 2}};
        EXPECT_EQ(log.painted, expected);

        // The same mark and caption again, and numbers off the grid: nothing.
        grid.Set(first, CellMark::StruckHead, 1);
        // The last cell holds StruckBody and caption 2 by now, so neither call changes anything
        // and the log must stay at four entries.
        grid.SetMark(last, CellMark::StruckBody);
        grid.SetCaption(last, 2);
        // The nearest bad numbers are 0 and 50 on 7x7 but -1 and 81 on 9x9. Writes to them are
        // dropped and reads give the empty values, yet such a cell does not count as unstruck.
        for (int bad : {first - 1, last + 1, -100, 1000}) {
            grid.Set(bad, CellMark::Missed, 3);
            grid.Show(bad);
            EXPECT_EQ(grid.Mark(bad), CellMark::Unmarked) << bad;
            EXPECT_EQ(grid.Caption(bad), 0) << bad;
            EXPECT_FALSE(grid.IsUnstruck(bad)) << bad;
        }
        // Column n + 1 of row 1 must not slip into the next row: on 7x7, column 8 would come out
        // as number 8, which is column 1 of row 2.
        for (int bad : {0, n + 1}) {
            EXPECT_EQ(grid.Mark(bad, 1), CellMark::Unmarked) << bad;
            EXPECT_FALSE(grid.IsUnstruck(bad, 1) || grid.IsUnstruck(1, bad)) << bad;
        }
        EXPECT_EQ(log.painted, expected);
    }
}

TEST(MarkGrid, ClearAndShowAllPaintEveryCellOnce) {
    for (const Grid& g : kGrids) {
        SCOPED_TRACE(g.name);
        const int first = g.geometry.firstCell, count = g.geometry.CellCount();
        MarkGrid grid(g.geometry, g.side);
        PaintLog log;
        grid.SetView(&log);
        // One marked cell among blank ones shows that ShowAll sends the stored state. Its own
        // paint is dropped from the log before the count begins.
        grid.Set(first + 3, CellMark::Revealed, 1);
        log.painted.clear();

        grid.ShowAll();
        ASSERT_EQ(static_cast<int>(log.painted.size()), count);
        for (int i = 0; i < count; ++i) {
            const int cell = first + i;
            const bool marked = cell == first + 3;
            // The bool becomes the expected caption: 1 for the marked cell on an own grid,
            // otherwise 0.
            const Paint p{g.side, cell, marked ? CellMark::Revealed : CellMark::Unmarked,
                          marked && g.side == GridSide::Own};
            EXPECT_EQ(log.painted[i], p) << cell;
        }

        log.painted.clear();
        // With false the marks and captions are reset without telling the view.
        grid.Clear(false);
        EXPECT_TRUE(log.painted.empty());
        EXPECT_EQ(grid.Mark(first + 3), CellMark::Unmarked);
        EXPECT_EQ(grid.Caption(first + 3), 0);

        grid.Set(first, CellMark::Missed, 0);
        log.painted.clear();
        // Clear paints blank cells as well as the one that changed, unlike Set, which skips a cell
        // that stays the same.
        grid.Clear();
        ASSERT_EQ(static_cast<int>(log.painted.size()), count);
        for (int i = 0; i < count; ++i) EXPECT_EQ(log.painted[i], (Paint{g.side, first + i, CellMark::Unmarked, 0}));
        EXPECT_FALSE(grid.HasStrikeMarks());

        // Without a view the marks are kept all the same.
        grid.SetView(nullptr);
        grid.SetMark(first, CellMark::StruckHead);
        grid.ShowAll();
        EXPECT_EQ(grid.Mark(first), CellMark::StruckHead);
        // The log still holds just the paints of the last Clear, so the detached view got nothing
        // from SetMark or ShowAll.
        EXPECT_EQ(log.painted.size(), static_cast<std::size_t>(count));
    }
}

TEST(MarkGrid, OnlyHitsHaveACue) {
    MarkGrid grid(kGrid9, GridSide::Target);
    PaintLog log;
    // A cue without a view is dropped, not kept for later: the log below holds one HeadHit, from
    // the loop.
    grid.PlayCue(StrikeResult::HeadHit);  // no view yet
    grid.SetView(&log);
    for (StrikeResult r : {StrikeResult::Miss, StrikeResult::BodyHit, StrikeResult::HeadHit}) grid.PlayCue(r);
    EXPECT_EQ(log.cues, (std::vector<StrikeResult>{StrikeResult::BodyHit, StrikeResult::HeadHit}));
}

}  // namespace
}  // namespace kestrova

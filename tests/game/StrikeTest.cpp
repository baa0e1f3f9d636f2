/*
 * Plays scripted strikes on both grids a player has: the own grid, which judges a cell against its
 * aircraft and returns the result, and the target grid, which is handed a result and records it. A
 * recording view can be attached to either, so the tests can tell a strike that changes something
 * from a repeat. The step tables run on one grid from top to bottom, so later steps rely on marks
 * left by earlier ones. On 9x9 a cell is (row - 1) * 9 + column - 1, which makes 76 row 9, column
 * 5; 7x7 counts from 1.
 */
#include "GridSnapshot.h"

#include "game/Board7.h"
#include "game/Board9.h"
#include "game/TargetGrid.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

using R = StrikeResult;

class IncomingStrikeTest : public ::testing::Test {
protected:
    void SetUp() override {
        own.PlaceDefaultLayout();
        own.SetView(&view);
    }
    OwnGrid own{kBoard9};
    RecordingBoardView view;
};

TEST_F(IncomingStrikeTest, HeadsBodyAndMissOnTheDefaultLayout) {
    // One row per strike, run in order on the same grid. heads is a running total, so moving a row
    // changes what the later ones must expect; an empty result means the cell was used before.
    struct Step { int cell; std::optional<R> result; CellMark mark; int heads; bool lost; std::vector<R> cues; };
    const Step steps[] = {
        {76, R::HeadHit, CellMark::StruckHead, 1, false, {R::HeadHit}},
        {67, R::BodyHit, CellMark::StruckBody, 1, false, {R::BodyHit}},   // wing below head 1
        {40, R::Miss, CellMark::Missed, 1, false, {}},                    // row 5 is empty
        {67, std::nullopt, CellMark::StruckBody, 1, false, {}},          // struck before: nothing
        {40, std::nullopt, CellMark::Missed, 1, false, {}},
        {76, std::nullopt, CellMark::StruckHead, 1, false, {}},          // a head counts once
        {31, R::HeadHit, CellMark::StruckHead, 2, true, {R::HeadHit}},
    };
    for (const Step& s : steps) {
        // Emptied before each strike, so the counts below belong to one cell: a fresh strike
        // repaints one own cell, a repeat repaints none.
        view.cues.clear();
        view.ownCells.clear();
        const StrikeOutcome strike = own.ResolveIncomingStrike(s.cell);
        EXPECT_EQ(strike.result, s.result) << s.cell;
        EXPECT_EQ(own.Mark(s.cell), s.mark) << s.cell;
        EXPECT_EQ(own.HeadsStruck(), s.heads) << s.cell;
        EXPECT_EQ(strike.roundLost, s.lost) << s.cell;
        EXPECT_EQ(view.cues, s.cues) << s.cell;
        EXPECT_EQ(view.ownCells.size(), s.result ? 1u : 0u) << s.cell;
    }
    EXPECT_EQ(own.Caption(76), 1) << "captions stay on struck heads";
    EXPECT_EQ(own.Caption(31), 2);
}

// One aircraft: its head ends the round at once.
TEST(IncomingStrike, TheOnlyHeadOnSevenBySevenLosesTheRound) {
    // No view is attached, so strikes have to resolve without one. Cell 25 is (4 - 1) * 7 + 4, the
    // middle of the grid, and the head at 32 is one row of seven above it.
    OwnGrid own(kBoard7);
    own.PlaceDefaultLayout();
    EXPECT_EQ(own.ResolveIncomingStrike(1).result, R::Miss);
    EXPECT_EQ(own.ResolveIncomingStrike(25).result, R::BodyHit);
    EXPECT_FALSE(own.ResolveIncomingStrike(25).result) << "struck before: the turn is spent";
    const StrikeOutcome head = own.ResolveIncomingStrike(32);
    EXPECT_EQ(head.result, R::HeadHit);
    EXPECT_TRUE(head.roundLost);
    EXPECT_EQ(own.Mark(32), CellMark::StruckHead);
}

// Under AnswerMiss a used cell still gets a reply, a plain miss, instead of the empty result of
// the default rule. The reply may contradict the mark: 76 answers Miss yet stays StruckHead, and
// the head count stays 1.
TEST_F(IncomingStrikeTest, NetworkRuleAnswersMissButKeepsTheMark) {
    own.ResolveIncomingStrike(67);
    own.ResolveIncomingStrike(40);
    own.ResolveIncomingStrike(76);
    for (int cell : {67, 40, 76}) {
        const CellMark before = own.Mark(cell);
        const StrikeOutcome again = own.ResolveIncomingStrike(cell, StruckCellRule::AnswerMiss);
        EXPECT_EQ(again.result, R::Miss) << cell;
        EXPECT_FALSE(again.roundLost);
        EXPECT_EQ(own.Mark(cell), before) << cell;
    }
    EXPECT_EQ(own.HeadsStruck(), 1);
    // Fresh cells resolve the same under either rule.
    EXPECT_EQ(own.ResolveIncomingStrike(68, StruckCellRule::AnswerMiss).result, R::BodyHit);
    EXPECT_EQ(own.ResolveIncomingStrike(41, StruckCellRule::AnswerMiss).result, R::Miss);
}

TEST_F(IncomingStrikeTest, CellsOffTheGridChangeNothing) {
    const GridSnapshot before = GridSnapshot::Of(own);
    // 81 is one past the last cell and -1 one before the first. AnswerMiss covers used cells, not
    // cells that do not exist, so both rules give an empty result here.
    for (int bad : {-1, 81, -10, 1000}) {
        EXPECT_FALSE(own.ResolveIncomingStrike(bad).result);
        EXPECT_FALSE(own.ResolveIncomingStrike(bad, StruckCellRule::AnswerMiss).result);
    }
    EXPECT_TRUE(before == GridSnapshot::Of(own));
    EXPECT_TRUE(view.cues.empty());
}

TEST(OutgoingStrike, MarksCuesAndTheSecondHeadWins) {
    TargetGrid target(kGrid9, 2);
    RecordingBoardView view;
    target.SetView(&view);
    struct Step { int cell; R result; CellMark mark; bool won; std::vector<R> cues; };
    // The second strike on 12 reports a head again and must leave the count at 1; if it counted,
    // that repeat would already win, before 14 is struck.
    const Step steps[] = {
        {10, R::BodyHit, CellMark::StruckBody, false, {R::BodyHit}},
        {11, R::Miss, CellMark::Missed, false, {}},
        {12, R::HeadHit, CellMark::StruckHead, false, {R::HeadHit}},
        {12, R::HeadHit, CellMark::StruckHead, false, {}},  // struck before: not counted again
        {13, R::BodyHit, CellMark::StruckBody, false, {R::BodyHit}},
        {14, R::HeadHit, CellMark::StruckHead, true, {R::HeadHit}},
    };
    for (const Step& s : steps) {
        view.cues.clear();
        EXPECT_EQ(target.RecordOutgoingStrike(s.cell, s.result), s.won) << s.cell;
        EXPECT_EQ(target.Mark(s.cell), s.mark);
        EXPECT_EQ(view.cues, s.cues) << s.cell;
    }
    EXPECT_EQ(target.HeadsStruck(), 2);
    EXPECT_FALSE(target.RecordOutgoingStrike(81, R::HeadHit));
    EXPECT_FALSE(target.RecordOutgoingStrike(-1, R::HeadHit));

    TargetGrid seven(kGrid7, 1);
    EXPECT_FALSE(seven.RecordOutgoingStrike(25, R::BodyHit));
    EXPECT_TRUE(seven.RecordOutgoingStrike(32, R::HeadHit)) << "one head wins on 7x7";
    EXPECT_FALSE(seven.RecordOutgoingStrike(0, R::HeadHit)) << "no cell 0 on 7x7";
}

TEST(OutgoingStrike, AlreadyStruckOnlyForTheThreeStrikeMarks) {
    struct Case {
        const char* mark;
        void (*make)(TargetGrid&);
        bool struck;
    };
    // A fresh grid is built for each row, so cell 5 carries just the mark the row makes. Revealed
    // is a mark too but does not count as a strike, while a head set by MarkReportedLastHead does.
    const Case cases[] = {
        {"unmarked", [](TargetGrid&) {}, false},
        {"revealed", [](TargetGrid& t) { t.RevealHiddenAircraft([](int cell) { return cell == 5; }); }, false},
        {"head", [](TargetGrid& t) { t.RecordOutgoingStrike(5, R::HeadHit); }, true},
        {"body", [](TargetGrid& t) { t.RecordOutgoingStrike(5, R::BodyHit); }, true},
        {"miss", [](TargetGrid& t) { t.RecordOutgoingStrike(5, R::Miss); }, true},
        {"reported head", [](TargetGrid& t) { t.MarkReportedLastHead(5); }, true},
    };
    for (const Case& c : cases) {
        TargetGrid target(kGrid9, 2);
        c.make(target);
        EXPECT_EQ(target.TargetAlreadyStruck(5), c.struck) << c.mark;
    }
    TargetGrid target(kGrid9, 2);
    EXPECT_TRUE(target.TargetAlreadyStruck(-1));
    EXPECT_TRUE(target.TargetAlreadyStruck(81));
}

TEST(OutgoingStrike, RevealBlackensOnlyUnstruckCoveredCells) {
    TargetGrid target(kGrid9, 2);
    // Heads at rows 9 and 4 of column 5, cells 76 and 31. Three cells are struck first, two
    // covered and one empty, to show that revealing passes over marks already there; 31 is left
    // alone and turns Revealed.
    const Aircraft a{5, 9, Orientation::NoseUp}, b{5, 4, Orientation::NoseUp};
    auto covered = [&](int cell) { return CoversCell(a, cell) || CoversCell(b, cell); };
    target.RecordOutgoingStrike(76, R::HeadHit);
    target.RecordOutgoingStrike(67, R::BodyHit);
    target.RecordOutgoingStrike(40, R::Miss);
    target.RevealHiddenAircraft(covered);
    for (int cell = 0; cell < kCellCount; ++cell) {
        const CellMark m = target.Mark(cell);
        if (covered(cell))
            EXPECT_TRUE(m == CellMark::StruckHead || m == CellMark::StruckBody || m == CellMark::Revealed) << cell;
        else
            EXPECT_NE(m, CellMark::Revealed) << cell;
    }
    EXPECT_EQ(target.Mark(76), CellMark::StruckHead);
    EXPECT_EQ(target.Mark(67), CellMark::StruckBody);
    EXPECT_EQ(target.Mark(40), CellMark::Missed);
    EXPECT_EQ(target.Mark(31), CellMark::Revealed);
    target.RevealHiddenAircraft(nullptr);  // no test, nothing revealed, no crash
}

}  // namespace
}  // namespace kestrova

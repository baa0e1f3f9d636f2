#include "GridSnapshot.h"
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
    OwnGrid own;
    RecordingBoardView view;
};

TEST_F(IncomingStrikeTest, HeadsBodyAndMissOnTheDefaultLayout) {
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
        view.cues.clear();
        view.ownCells.clear();
        const IncomingStrike strike = own.ResolveIncomingStrike(s.cell);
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

TEST_F(IncomingStrikeTest, NetworkRuleAnswersMissButKeepsTheMark) {
    own.ResolveIncomingStrike(67);
    own.ResolveIncomingStrike(40);
    own.ResolveIncomingStrike(76);
    for (int cell : {67, 40, 76}) {
        const CellMark before = own.Mark(cell);
        const IncomingStrike again = own.ResolveIncomingStrike(cell, StruckCellRule::AnswerMiss);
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
    for (int bad : {-1, 81, -10, 1000}) {
        EXPECT_FALSE(own.ResolveIncomingStrike(bad).result);
        EXPECT_FALSE(own.ResolveIncomingStrike(bad, StruckCellRule::AnswerMiss).result);
    }
    EXPECT_TRUE(before == GridSnapshot::Of(own));
    EXPECT_TRUE(view.cues.empty());
}

TEST(OutgoingStrike, MarksCuesAndTheSecondHeadWins) {
    TargetGrid target;
    RecordingBoardView view;
    target.SetView(&view);
    struct Step { int cell; R result; CellMark mark; bool won; std::vector<R> cues; };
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
}

TEST(OutgoingStrike, AlreadyStruckOnlyForTheThreeStrikeMarks) {
    TargetGrid target;
    const std::pair<CellMark, bool> cases[] = {{CellMark::Unmarked, false}, {CellMark::Revealed, false},
                                               {CellMark::StruckHead, true}, {CellMark::StruckBody, true},
                                               {CellMark::Missed, true}};
    for (const auto& [mark, struck] : cases) {
        target.SetMark(5, mark);
        EXPECT_EQ(target.TargetAlreadyStruck(5), struck) << int(mark);
    }
    EXPECT_TRUE(target.TargetAlreadyStruck(-1));
    EXPECT_TRUE(target.TargetAlreadyStruck(81));
}

TEST(OutgoingStrike, RevealBlackensOnlyUnstruckCoveredCells) {
    TargetGrid target;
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

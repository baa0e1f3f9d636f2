/*
 * Plays the two-aircraft game on a 9x9 grid through its public calls and checks what a recording
 * view then holds: marks, captions, labels, cues and boxes. StartRound hides the computer's
 * aircraft and lets it strike first; a valid strike by the player that does not win hands it the
 * next turn, until one side has lost both heads. The fixture reads the hidden layout to steer
 * rounds to a wanted winner, and the last test feeds the random source to fix the layout and the
 * first target.
 */
#include "Draws.h"
#include "ai/PlacementNumber.h"
#include "tests/doubles/RecordingView.h"
#include "ai/VersusGame.h"

#include "tests/doubles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <string>

namespace kestrova::ai {
namespace {

// The recording view, counting over the 9x9 cells.
struct FakeView : RecordingView<GameView> {
    // Three spaces before the colon and two after, where a score written by the game has three on
    // both sides. A test can thus tell whether one has been shown yet.
    FakeView() {
        score = "0   ：  0";  // the labels' captions before the game shows anything
        roundLine = "第 0 回合";
    }

    int Count(const std::array<CellMark, kMaxCellSlots>& grid, CellMark m) const {
        // kGrid9 limits the count to the 81 cells in play, as the arrays have kMaxCellSlots
        // entries. The base name is qualified because this overload hides it.
        return RecordingView::Count(grid, m, kGrid9);
    }
    int OwnStrikes() const {
        int n = 0;
        // Intact and unmarked cells both count as unstruck, so the sum is the number of computer
        // strikes that left a mark.
        for (int c = 0; c < kCellCount; ++c) n += !IsUnstruck(own[c]);
        return n;
    }
};

class VersusGameTest : public ::testing::Test {
protected:
    void SetUp() override { game.Load(); }

    // Cells of the computer's aircraft: heads first.
    std::vector<int> ComputerHeads() const {
        std::vector<int> heads;
        // The first cell of a placement is its head. Before the first round both numbers are 0,
        // which is no placement, so call this only once a round has started.
        for (int n : game.Computer().Hidden().ComputerPlacements()) heads.push_back(CellsOfPlacement(n)[0]);
        return heads;
    }
    int FirstComputerCell(StrikeResult wanted) const {
        // Takes the lowest such cell; -1 tells the caller to try another result.
        for (int cell = 0; cell < kCellCount; ++cell)
            if (!game.Target().TargetAlreadyStruck(cell) &&
                game.Computer().Hidden().HiddenResultAt(ColumnOf(cell), RowOf(cell)) == wanted)
                return cell;
        return -1;
    }
    // Plays one round: the player strikes the computer's heads when
    // playerWins, else only cells that are not heads. Returns who won.
    bool PlayRound(bool playerWins) {
        const int ended = view.ended;
        game.StartRound();
        // The bound is well above the 81 cells and only stops a round that never ends, which the
        // check after the loop reports. Comparing ended with its earlier value also stops the loop
        // when Cancel ends the program.
        for (int strikes = 0; strikes < 200 && game.RoundActive() && view.ended == ended; ++strikes) {
            // The number of heads struck serves as the index of the next one: 0 gives the first, 1
            // the second. This holds because they are struck in list order. A losing player has 61
            // misses and 18 body cells to use up before only heads are left.
            int cell = playerWins ? ComputerHeads()[game.Target().HeadsStruck()] : FirstComputerCell(StrikeResult::Miss);
            if (cell < 0) cell = FirstComputerCell(StrikeResult::BodyHit);
            if (cell < 0) cell = FirstComputerCell(StrikeResult::HeadHit);
            game.PlayerStrike(cell);
        }
        EXPECT_FALSE(game.RoundActive() && view.ended == ended) << "the round never ended";
        // The winner is read from the last box, since the round has been reset by now. The second
        // text is the match question after the player's tenth win.
        return view.boxes.shown.back().text == "本局你获胜" || view.boxes.shown.back().text == "你赢了！是否再来？";
    }

    FakeView view;
    ScriptedRandom rng;
    VersusGame game{view, rng};
};

TEST_F(VersusGameTest, OpensReadyForPlacementAtHigh) {
    EXPECT_EQ(view.level, Level::High);
    EXPECT_EQ(view.roundLine, "第 0 回合");
    EXPECT_EQ(view.score, "0   ：  0") << "the caption stays until a score is shown";
    EXPECT_EQ(view.Count(view.own, CellMark::Intact), 20);
    // Cells count from 0, row by row, as (row - 1) * 9 + column - 1. Aircraft 1 has its number at
    // column 5 of row 9, 8 * 9 + 4 = 76, and aircraft 2 at column 5 of row 4, 3 * 9 + 4 = 31.
    EXPECT_EQ(view.captions[76], 1);
    EXPECT_EQ(view.captions[31], 2);
    EXPECT_FALSE(game.RoundActive());
    EXPECT_EQ(game.Computer().Hidden().ComputerPlacements(), (std::array<int, 2>{0, 0}));
    game.DumpHiddenLayout();
    ASSERT_EQ(view.boxes.shown.size(), 1u);
    // One row of the dump is nine entries of three characters and the line end: 9 * 3 + 2 = 29.
    EXPECT_EQ(view.boxes.shown[0].text.substr(0, 29), "0  0  0  0  0  0  0  0  0  \r\n");
    EXPECT_FALSE(view.boxes.shown[0].withCancel);
}

TEST_F(VersusGameTest, StartTwiceStrikesOnce) {
    game.StartRound();
    game.StartRound();
    EXPECT_EQ(view.OwnStrikes(), 1);
    EXPECT_TRUE(game.RoundActive());
    EXPECT_TRUE(game.PlayerToMove());
}

TEST_F(VersusGameTest, TurnLabelCountsOnlyAtHigh) {
    const std::pair<Level, std::vector<std::string>> cases[] = {
        {Level::High, {"第 1 回合", "第 2 回合", "第 3 回合"}},
        {Level::Middle, {"第 0 回合", "第 0 回合", "第 0 回合"}},
        {Level::Low, {"第 0 回合", "第 0 回合", "第 0 回合"}}};
    for (const auto& [level, labels] : cases) {
        game.ChooseLevel(level);
        game.StartRound();
        EXPECT_EQ(view.roundLine, labels[0]);
        for (std::size_t i = 1; i < labels.size(); ++i) {
            game.PlayerStrike(FirstComputerCell(StrikeResult::Miss));
            EXPECT_EQ(view.roundLine, labels[i]);
        }
        // Drops the unfinished round without a box. Otherwise the next ChooseLevel would be
        // ignored, as the level is locked during a round.
        game.Match().PrepareNewRound();
    }
}

TEST_F(VersusGameTest, IgnoredClicksChangeNothing) {
    game.PlayerStrike(40);  // outside a round
    EXPECT_EQ(view.Count(view.target, CellMark::Unmarked), 81);
    game.StartRound();
    const int miss = FirstComputerCell(StrikeResult::Miss);
    game.PlayerStrike(miss);
    ASSERT_EQ(view.OwnStrikes(), 2);
    const auto own = view.own;
    const auto target = view.target;
    // -1 and 81 are the nearest values on either side of the cells 0 to 80.
    for (int cell : {miss, -1, 81, 1000}) game.PlayerStrike(cell);  // struck before, off the grid
    EXPECT_EQ(view.own, own) << "the computer must not move";
    EXPECT_EQ(view.target, target);
    // An ignored click does not use up the player's turn.
    EXPECT_TRUE(game.PlayerToMove());
    // Placement and level are locked while the round runs.
    game.MoveOwnAircraft(1, PlacementAction::MoveDown);
    game.ChooseLevel(Level::Low);
    EXPECT_EQ(view.own, own);
    EXPECT_EQ(game.CurrentLevel(), Level::High);
    EXPECT_TRUE(game.RoundActive());
}

TEST_F(VersusGameTest, PlayerWinsARound) {
    game.StartRound();
    const std::vector<int> heads = ComputerHeads();
    game.PlayerStrike(heads[0]);
    EXPECT_EQ(view.target[heads[0]], CellMark::StruckHead);
    bool revealShown = false;
    view.boxes.onShow = [&](const ScriptedAnswers::Box& box) {
        EXPECT_EQ(box.text, "本局你获胜");
        // In this game the score is already raised while the round box is open.
        EXPECT_EQ(view.score, "0   ：   1");
        int black = 0;
        for (int cell = 0; cell < kCellCount; ++cell) {
            const bool covered = game.Computer().Hidden().IsComputerAircraftCell(cell);
            if (view.target[cell] == CellMark::Revealed) ++black;
            if (covered)
                EXPECT_TRUE(view.target[cell] == CellMark::Revealed || view.target[cell] == CellMark::StruckHead ||
                            view.target[cell] == CellMark::StruckBody);
            else
                EXPECT_NE(view.target[cell], CellMark::Revealed);
        }
        // The two aircraft have 20 cells and both heads were struck, which leaves 18 to reveal.
        // The flag also proves that the box was shown.
        revealShown = black == 18;
    };
    // Both counts are taken before the winning strike, because the own grid is cleared once the
    // box closes. That strike gets no reply, so they are final for the round.
    const int ownStrikes = view.OwnStrikes();
    const int ownHeadsBefore = view.Count(view.own, CellMark::StruckHead);
    game.PlayerStrike(heads[1]);
    EXPECT_TRUE(revealShown);
    EXPECT_EQ(std::count(view.cues.begin(), view.cues.end(), StrikeResult::HeadHit), 2 + ownHeadsBefore)
        << "a cue for each head hit on either grid";
    EXPECT_EQ(ownStrikes, 2) << "the computer struck at the start and after the first head";
    // After OK: both grids cleared, the default layout back, Start needed.
    EXPECT_FALSE(game.RoundActive());
    EXPECT_EQ(view.Count(view.target, CellMark::Unmarked), 81);
    EXPECT_EQ(view.Count(view.own, CellMark::Intact), 20);
    EXPECT_EQ(view.captions[76], 1);
    EXPECT_EQ(view.roundLine, "第 0 回合");
    EXPECT_EQ(game.PlayerRoundWins(), 1);
    game.PlayerStrike(40);
    EXPECT_EQ(view.Count(view.target, CellMark::Unmarked), 81);
    // The player's turn did not carry over: the computer opens the next round.
    game.StartRound();
    EXPECT_EQ(view.OwnStrikes(), 1);
    EXPECT_TRUE(game.PlayerToMove());
}

TEST_F(VersusGameTest, ComputerWinsARound) {
    EXPECT_FALSE(PlayRound(false));
    EXPECT_EQ(view.boxes.shown.back().text, "本局计算机获胜");
    EXPECT_FALSE(view.boxes.shown.back().withCancel);
    EXPECT_EQ(view.score, "1   ：   0");
    EXPECT_EQ(view.Count(view.own, CellMark::Intact), 20);
}

TEST_F(VersusGameTest, LevelBetweenRoundsRestartsTheMatch) {
    PlayRound(true);
    PlayRound(false);
    game.MoveOwnAircraft(1, PlacementAction::MoveDown);
    // One row down is nine cells less: 76 - 9 = 67.
    ASSERT_EQ(view.captions[67], 1);
    game.ChooseLevel(Level::High);  // the level already chosen
    EXPECT_EQ(view.score, "0   ：   0");
    EXPECT_EQ(game.ComputerRoundWins() + game.PlayerRoundWins(), 0);
    EXPECT_EQ(view.captions[76], 1) << "back to the default layout";
    game.ChooseLevel(Level::Middle);
    EXPECT_EQ(view.level, Level::Middle);
}

// The hidden layout's box in the middle of a round, both round boxes and the
// match question: every click the player can make while one is open changes
// nothing.
TEST_F(VersusGameTest, ClicksWhileABoxIsOpenChangeNothing) {
    std::size_t looked = 0;
    // Runs inside the game's call that opened the box, so every call below re-enters the game
    // while it waits for an answer. The nested DumpHiddenLayout must not open a second box.
    view.boxes.onShow = [&](const ScriptedAnswers::Box& box) {
        ++looked;
        const auto shown = view.Everything();
        const std::size_t drawn = rng.Drawn();
        const bool active = game.RoundActive(), toMove = game.PlayerToMove();
        const std::array<int, 2> hidden = game.Computer().Hidden().ComputerPlacements();
        for (int cell = 0; cell < kCellCount; ++cell) game.PlayerStrike(cell);
        game.StartRound();
        game.MoveOwnAircraft(1, PlacementAction::MoveDown);
        game.MoveOwnAircraft(2, PlacementAction::Rotate);
        game.ChooseLevel(Level::Low);
        game.DumpHiddenLayout();
        EXPECT_TRUE(view.Everything() == shown) << box.text;
        EXPECT_EQ(rng.Drawn(), drawn) << box.text;
        EXPECT_EQ(game.RoundActive(), active) << box.text;
        EXPECT_EQ(game.PlayerToMove(), toMove) << box.text;
        EXPECT_EQ(game.Computer().Hidden().ComputerPlacements(), hidden) << box.text;
        EXPECT_EQ(game.CurrentLevel(), Level::High) << box.text;
    };
    game.StartRound();
    // The one box in this test that opens with the round still running; the strike on a miss below
    // shows that play goes on.
    game.DumpHiddenLayout();
    EXPECT_TRUE(game.PlayerToMove()) << "the round goes on after the box";
    const int miss = FirstComputerCell(StrikeResult::Miss);
    game.PlayerStrike(miss);
    EXPECT_EQ(view.target[miss], CellMark::Missed);
    while (game.RoundActive()) game.PlayerStrike(ComputerHeads()[game.Target().HeadsStruck()]);
    EXPECT_FALSE(PlayRound(false));
    // Together with the round won above, the last of these is the tenth win, so its box is the
    // match question.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(PlayRound(true));
    EXPECT_EQ(view.LastBox(), "你赢了！是否再来？");
    EXPECT_EQ(looked, view.boxes.shown.size());
    // One layout box, one won round, one lost round and nine more wins: 1 + 1 + 1 + 9 = 12.
    EXPECT_EQ(looked, 12u);
    view.boxes.onShow = nullptr;
    EXPECT_EQ(view.score, "0   ：   0");
}

// A match to 10 for each side and level: OK starts a new match from 0 to 0,
// Cancel on the next one ends the program and nothing more happens.
struct MatchCase { Level level; bool playerWins; };
// The first base supplies the game and its helpers, the second GetParam.
class MatchTest : public VersusGameTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchTest, ToTenWithBothAnswers) {
    const auto [level, playerWins] = GetParam();
    game.ChooseLevel(level);
    const std::string question = playerWins ? "你赢了！是否再来？" : "计算机赢了！是否再来？";
    // Both matches run on the same game, so the second also shows that OK left it fit to play.
    for (Answer answer : {Answer::Ok, Answer::Cancel}) {
        int rounds = 0;
        bool nineNine = false;
        // The second match starts with the last box still being the question that closed the
        // first; without rounds == 0 the loop would not play at all.
        while (view.boxes.shown.empty() || view.boxes.shown.back().text != question || rounds == 0) {
            // Nine wins for each side and the deciding round: 9 + 9 + 1 = 19.
            ASSERT_LT(rounds, 19) << "a match lasts at most 19 rounds";
            if (game.ComputerRoundWins() == 9 || game.PlayerRoundWins() == 9) {
                // Scripted only once a side has nine wins, so that earlier round boxes do not take
                // the answer.
                view.boxes.script.push_back(answer);  // the deciding round
                nineNine = true;
            }
            PlayRound(playerWins);
            ++rounds;
            if (view.ended) break;
        }
        // Shows that the question did not come before one side had nine wins.
        ASSERT_TRUE(nineNine);
        EXPECT_TRUE(view.boxes.shown.back().withCancel);
        if (answer == Answer::Ok) {
            EXPECT_EQ(view.score, "0   ：   0");
            EXPECT_EQ(game.ComputerRoundWins() + game.PlayerRoundWins(), 0);
            EXPECT_FALSE(game.RoundActive());
            EXPECT_EQ(view.ended, 0);
        } else {
            EXPECT_EQ(view.ended, 1);
            const std::size_t boxes = view.boxes.shown.size();
            game.StartRound();
            game.PlayerStrike(40);
            game.DumpHiddenLayout();
            EXPECT_EQ(view.boxes.shown.size(), boxes) << "nothing after the end";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LevelsAndSides, MatchTest,
                         ::testing::Values(MatchCase{Level::High, true}, MatchCase{Level::High, false},
                                           MatchCase{Level::Middle, true}, MatchCase{Level::Middle, false},
                                           MatchCase{Level::Low, true}, MatchCase{Level::Low, false}),
                         [](const ::testing::TestParamInfo<MatchCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the level is spelled out: High and true give
                             // HighPlayerWins.
                             const char* level = info.param.level == Level::High     ? "High"
                                                 : info.param.level == Level::Middle ? "Middle"
                                                                                     : "Low";
                             return std::string(level) + (info.param.playerWins ? "PlayerWins" : "ComputerWins");
                         });

// A rule that finds no cell leaves the last, already struck target; the strike
// then changes nothing and must teach nothing.
TEST_F(VersusGameTest, AStrikeThatChangedNothingTeachesNothing) {
    game.ChooseLevel(Level::Middle);
    // The head goes from (5, 4) to (5, 5), which brings the wings to row 4, columns 3 to 7.
    game.MoveOwnAircraft(2, PlacementAction::MoveUp);  // (4, 4) becomes a wing cell
    // Hidden aircraft 1 and 120, then the tie pass R = 1 keeps (4, 4).
    rng.Push({DrawFor(1, 120), DrawFor(120, 120), DrawFor(1, 80)});
    game.StartRound();
    ASSERT_EQ(view.own[CellOf(4, 4)], CellMark::StruckBody);
    // Knowledge with no possible head anywhere: one layout of body weights on
    // cell 1 and cell 40. Middle's scan finds nothing and R = 1 ties nothing.
    LayoutLayers& layers = game.Computer().Layers();
    // Every layer is emptied first, so the one written next is the only layout left. AdoptLayers
    // must follow these edits, as it takes the candidates from the layers.
    for (int layer = 1; layer <= kCandidateLayers; ++layer) layers.ClearLayer(layer);
    layers.Layer(1)[1] = kBodyWeight;
    layers.Layer(1)[40] = kBodyWeight;
    game.Computer().Candidates().AdoptLayers();
    rng.Push(DrawFor(1, 80));
    const auto own = view.own;
    // The miss hands the turn to the computer, whose choice finds nothing new and so repeats (4,
    // 4).
    game.PlayerStrike(FirstComputerCell(StrikeResult::Miss));
    EXPECT_EQ(game.Computer().Chooser().TargetCell(), CellOf(4, 4));
    EXPECT_EQ(view.own, own);
    // (4, 4) is cell 30, which this layout does not cover. Learning the old body hit again would
    // speak against the layout, yet it must still be live.
    EXPECT_EQ(game.Computer().Candidates().LiveLayouts(), 1);
    // The computer's turn is spent all the same, so the game does not get stuck.
    EXPECT_TRUE(game.PlayerToMove());
}

}  // namespace
}  // namespace kestrova::ai

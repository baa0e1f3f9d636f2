/*
 * Plays the one-aircraft game on a 7x7 grid through its public calls, with a fake view that
 * records marks, score and boxes and a scripted random source. StartRound lets the computer strike
 * first, PlayerStrike draws its replies, and a box that closes the round opens while the call that
 * ended it is still running. Checks in the view's onShow hook therefore see the board before it is
 * cleared for the next placing. The helpers steer a round to a chosen winner by aiming at the
 * hidden head or avoiding it.
 */
#include "FakeSingleView.h"
#include "ai/SingleAircraftGame.h"

#include "tests/doubles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace kestrova::ai {
namespace {

constexpr const char* kPlayerWonRound = kSingleRules.roundEnd.playerWonRound;
constexpr const char* kComputerWonRound = kSingleRules.roundEnd.opponentWonRound;
constexpr const char* kPlayerWonMatch = kSingleRules.roundEnd.playerWonMatch;
constexpr const char* kComputerWonMatch = kSingleRules.roundEnd.opponentWonMatch;
constexpr const char* kStartFirst = kSingleRules.startFirst;

// The computer's wins come first: Score(1, 9) gives "1  :  9". Comparisons are exact, so the two
// spaces on each side count.
std::string Score(int computer, int player) { return std::to_string(computer) + "  :  " + std::to_string(player); }

// Cells are numbered from 1, row by row, as (row - 1) * 7 + column. The default head at (4, 5) is
// thus 4 * 7 + 4 = 32; the wings fill 23 to 27 in row 4, 18 is the fuselage and 10 to 12 are the
// tail.
const std::set<int> kDefaultCells{32, 23, 24, 25, 26, 27, 18, 10, 11, 12};
// Its tail covers the centre, so Middle's first strike scores a body hit and the round goes on. It
// must be placed again for each round, because the end of a round puts the default layout back.
const Aircraft kSafeFromOpenings{4, 7, Orientation::NoseUp};  // head off every first-strike cell

// Dereferences the optional, so an aircraft must be hidden: from StartRound until the box that
// closes the round has been answered.
int HiddenHead(const SingleAircraftGame& game) {
    const Aircraft& a = *game.Computer().HiddenAircraft();
    return CellOf7(a.headColumn, a.headRow);
}

// An unmarked target cell off the hidden aircraft, else one of its body
// cells; 0 when only the head is left.
int HarmlessTargetCell(const SingleAircraftGame& game, const FakeSingleView& view) {
    const Aircraft& a = *game.Computer().HiddenAircraft();
    // Misses go first, 39 cells, then the 9 body cells, to keep the round going as long as
    // possible. Struck cells must be skipped: the game ignores a strike on one and the computer
    // does not reply, so PlayOut would make no progress.
    for (StrikeResult wanted : {StrikeResult::Miss, StrikeResult::BodyHit})
        for (int n = 1; n <= kCells7; ++n)
            if (view.target[n] == CellMark::Unmarked && StrikeResultAt(a, n) == wanted) return n;
    return 0;
}

// Plays the running round out: at the head at once, or never at it (the
// computer then wins, its first strike at Middle being the centre).
void PlayOut(SingleAircraftGame& game, const FakeSingleView& view, bool aimAtHead) {
    for (int strikes = 0; game.RoundActive() && !game.ProgramEnded(); ++strikes) {
        // The grid has only 49 cells, so this turns a round that never ends into a failure instead
        // of a hang. ASSERT_LT returns from this helper alone; the caller goes on.
        ASSERT_LT(strikes, 50);
        // 0 is no cell here, so it can stand both for aiming at the head and for having nothing
        // harmless left.
        const int harmless = aimAtHead ? 0 : HarmlessTargetCell(game, view);
        game.PlayerStrike(harmless ? harmless : HiddenHead(game));
    }
}

void PlayRound(SingleAircraftGame& game, const FakeSingleView& view, bool aimAtHead) {
    // The computer's first strike may already end the round; PlayOut then finds none active and
    // strikes nothing.
    game.StartRound();
    PlayOut(game, view, aimAtHead);
}

class SingleAircraftGameTest : public ::testing::Test {
protected:
    void SetUp() override { game.Load(); }

    // The qualified name is needed: inside the class the plain one finds this member, which hides
    // the function above.
    int HiddenHead() const { return kestrova::ai::HiddenHead(game); }
    int HarmlessTargetCell() const { return kestrova::ai::HarmlessTargetCell(game, view); }
    int ComputerMarks() const {
        return view.CountOwn(CellMark::Missed) + view.CountOwn(CellMark::StruckBody) +
               view.CountOwn(CellMark::StruckHead);
    }
    void ExpectPlacingBoard() const {
        // The state shared by a fresh game, a finished round and a new match: no round running,
        // only the default aircraft on the own grid and a blank target grid.
        EXPECT_FALSE(game.RoundActive());
        EXPECT_EQ(game.Own().OwnAircraft(1), DefaultOwnAircraft);
        for (int n = 1; n <= kCells7; ++n) {
            EXPECT_EQ(view.own[n], kDefaultCells.count(n) ? CellMark::Intact : CellMark::Unmarked) << n;
            EXPECT_EQ(view.target[n], CellMark::Unmarked) << n;
        }
    }
    // At Middle the first strike is the centre, never the default head, so the
    // player who aims at the head always wins; one who never does always loses.
    void WinRound() {
        // Fits rounds short of the tenth win only, since the tenth brings the match question with
        // another text.
        PlayRound(game, view, true);
        ASSERT_EQ(view.boxes.shown.back().text, kPlayerWonRound);
    }
    void LoseRound() {
        PlayRound(game, view, false);
        const std::string& last = view.boxes.shown.back().text;
        ASSERT_TRUE(last == kComputerWonRound || last == kComputerWonMatch);
    }
    void ReachScore(int computer, int player) {
        for (int i = 0; i < computer; ++i) LoseRound();
        for (int i = 0; i < player; ++i) WinRound();
        ASSERT_EQ(view.score, Score(computer, player));
    }

    // The view and the random source must come before the game: members are initialised in order
    // of declaration, and the game is constructed from both.
    FakeSingleView view;
    ScriptedRandom random;
    SingleAircraftGame game{view, random};
};

TEST_F(SingleAircraftGameTest, OpensInThePlacingState) {
    ExpectPlacingBoard();
    EXPECT_EQ(view.score, "0  :  0");
    EXPECT_EQ(view.level, Level::High);
    EXPECT_FALSE(game.Computer().HiddenAircraft().has_value());
}

TEST_F(SingleAircraftGameTest, TargetClickOutsideARoundOnlyAsksForStart) {
    game.PlayerStrike(10);
    ASSERT_EQ(view.boxes.shown.size(), 1u);
    EXPECT_EQ(view.boxes.shown[0].text, kStartFirst);
    EXPECT_FALSE(view.boxes.shown[0].withCancel);
    ExpectPlacingBoard();
    EXPECT_EQ(random.Drawn(), 0u);

    game.ChooseLevel(Level::Middle);
    WinRound();
    const std::size_t shown = view.boxes.shown.size();
    game.PlayerStrike(HiddenHead() == 1 ? 2 : 1);
    ASSERT_EQ(view.boxes.shown.size(), shown + 1);
    EXPECT_EQ(view.boxes.shown.back().text, kStartFirst);
    ExpectPlacingBoard();

    // 0 and 50 lie just outside the cells 1 to 49 and are dropped silently, without even the
    // start-first box.
    game.PlayerStrike(0);
    game.PlayerStrike(50);
    EXPECT_EQ(view.boxes.shown.size(), shown + 1);
}

TEST_F(SingleAircraftGameTest, StartStrikesOnceAndASecondStartDoesNothing) {
    for (Level level : {Level::Low, Level::Middle, Level::High}) {
        game.ChooseLevel(level);
        ASSERT_TRUE(game.PlaceOwnLayout({kSafeFromOpenings}));
        game.StartRound();
        ASSERT_TRUE(game.RoundActive());
        EXPECT_EQ(ComputerMarks(), 1);
        EXPECT_EQ(game.Computer().OpeningDone(), level == Level::High);

        const auto own = view.own;
        const std::size_t drawn = random.Drawn();
        const Aircraft hidden = *game.Computer().HiddenAircraft();
        game.StartRound();
        EXPECT_EQ(view.own, own);
        EXPECT_EQ(random.Drawn(), drawn);
        EXPECT_EQ(*game.Computer().HiddenAircraft(), hidden);

        // Placement and level are locked during the round.
        game.MoveOwnAircraft(1, PlacementAction::MoveDown);
        game.MoveOwnAircraft(1, PlacementAction::Rotate);
        EXPECT_EQ(game.Own().OwnAircraft(1), kSafeFromOpenings);
        // Asks for a level other than the one in force, so that an accepted change would show.
        game.ChooseLevel(level == Level::Low ? Level::High : Level::Low);
        EXPECT_EQ(game.CurrentLevel(), level);
        EXPECT_EQ(view.level, level);

        while (game.RoundActive()) game.PlayerStrike(HarmlessTargetCell() ? HarmlessTargetCell() : HiddenHead());
    }
}

TEST_F(SingleAircraftGameTest, StruckTargetCellIsIgnoredAndTheComputerWaits) {
    game.ChooseLevel(Level::Middle);
    // Nose down with the head at (3, 3) puts the wings in row 4, columns 1 to 5. Middle's first
    // strike at (4, 4) then hits a wing and leaves the round running.
    ASSERT_TRUE(game.PlaceOwnLayout({{3, 3, Orientation::NoseDown}}));
    game.StartRound();
    const int cell = HarmlessTargetCell();
    game.PlayerStrike(cell);
    EXPECT_NE(view.target[cell], CellMark::Unmarked);
    EXPECT_EQ(ComputerMarks(), 2);
    const auto own = view.own;
    const auto target = view.target;
    game.PlayerStrike(cell);
    EXPECT_EQ(view.own, own);
    EXPECT_EQ(view.target, target);
    EXPECT_TRUE(view.boxes.shown.empty());
}

TEST_F(SingleAircraftGameTest, ComputerLearnsFromMissesAndBodyHitsOnly) {
    game.ChooseLevel(Level::Middle);
    game.StartRound();  // the centre: a wing of the default aircraft
    EXPECT_EQ(view.own[25], CellMark::StruckBody);
    EXPECT_EQ(game.Computer().LastTarget(), (CellPos{4, 4}));
    // Of the 48 aircraft that fit a 7x7 grid, 12 for each orientation, 8 per orientation cover the
    // centre with one of their cells, which makes 32. The 16 that leave it empty are ruled out by
    // the hit.
    EXPECT_EQ(game.Computer().Candidates().LiveCandidates(), 32);
    EXPECT_EQ(view.cues, (std::vector<StrikeResult>{StrikeResult::BodyHit}));
    // A strike that changed nothing, or hit the head, teaches nothing.
    ComputerOpponent7& computer = game.Computer();
    computer.StrikeResolved(CellOf7(4, 4), StrikeOutcome{});
    computer.StrikeResolved(CellOf7(4, 5), StrikeOutcome{StrikeResult::HeadHit, true});
    EXPECT_EQ(computer.Candidates().LiveCandidates(), 32);
    // A miss rules out the candidates over its cell.
    computer.StrikeResolved(CellOf7(4, 6), StrikeOutcome{StrikeResult::Miss, false});
    // One that drops out points up with its head at (4, 6): its fuselage lies on (4, 4), so it had
    // survived the first hit.
    EXPECT_LT(computer.Candidates().LiveCandidates(), 32);
}

TEST_F(SingleAircraftGameTest, PlayerWinsANonFinalRound) {
    game.ChooseLevel(Level::Middle);
    ASSERT_TRUE(game.PlaceOwnLayout({{3, 3, Orientation::NoseDown}}));
    game.StartRound();
    // Copied now, because the game forgets its hidden aircraft once the box has been answered.
    const Aircraft hidden = *game.Computer().HiddenAircraft();
    const FootprintCells cells = Footprint(hidden);
    // The footprint lists the head first and then the wings, so index 1 is a body cell in any
    // orientation.
    const int wing = CellOf7(cells[1].column, cells[1].row);
    game.PlayerStrike(wing);
    EXPECT_EQ(view.target[wing], CellMark::StruckBody);
    const int computerMarks = ComputerMarks();

    // The expectations below run only inside the hook; without this flag the test would pass if no
    // box came.
    bool looked = false;
    view.boxes.onShow = [&](const ScriptedAnswers::Box& m) {
        looked = true;
        EXPECT_EQ(m.text, kPlayerWonRound);
        EXPECT_FALSE(m.withCancel);
        EXPECT_EQ(m.scoreWhileOpen, "0  :  0");
        EXPECT_EQ(view.target[HiddenHead()], CellMark::StruckHead);
        EXPECT_EQ(view.target[wing], CellMark::StruckBody);
        // Ten cells less the struck head and the struck wing, which keep their marks. The loop
        // below starts at 2 for the same reason.
        EXPECT_EQ(view.CountTarget(CellMark::Revealed), 8);
        for (std::size_t i = 2; i < cells.size(); ++i) {
            EXPECT_EQ(view.target[CellOf7(cells[i].column, cells[i].row)], CellMark::Revealed);
        }
        EXPECT_EQ(ComputerMarks(), computerMarks);  // no reply to the winning strike
    };
    game.PlayerStrike(HiddenHead());
    EXPECT_TRUE(looked);
    EXPECT_EQ(view.cues.back(), StrikeResult::HeadHit);
    EXPECT_EQ(view.score, "0  :  1");
    ExpectPlacingBoard();  // the player's placement is not kept
    EXPECT_FALSE(game.Computer().HiddenAircraft().has_value());
}

TEST_F(SingleAircraftGameTest, ComputerWinsANonFinalRound) {
    game.ChooseLevel(Level::Middle);
    bool looked = false;
    view.boxes.onShow = [&](const ScriptedAnswers::Box& m) {
        looked = true;
        EXPECT_EQ(m.text, kComputerWonRound);
        EXPECT_FALSE(m.withCancel);
        EXPECT_EQ(m.scoreWhileOpen, "0  :  0");
        EXPECT_EQ(view.own[32], CellMark::StruckHead);
        const Aircraft& hidden = *game.Computer().HiddenAircraft();
        for (const CellPos& p : Footprint(hidden)) {
            const CellMark m7 = view.target[CellOf7(p.column, p.row)];
            // The player avoids the head but may have run out of misses, so some body cells can be
            // struck already; the rest are revealed.
            EXPECT_TRUE(m7 == CellMark::Revealed || m7 == CellMark::StruckBody);
        }
    };
    LoseRound();
    EXPECT_TRUE(looked);
    EXPECT_EQ(view.score, "1  :  0");
    ExpectPlacingBoard();
}

TEST(SingleAircraftMatchEnd, QuestionsAndAnswers) {
    // A case brings one side to nine wins and the other to loserWins, then plays the deciding
    // round. Each needs a fresh game, because Cancel ends the program for good.
    struct Case {
        bool playerWinsTheMatch;
        int loserWins;
        Answer answer;
    };
    const Case cases[] = {{true, 4, Answer::Ok},
                          {true, 4, Answer::Cancel},
                          {false, 7, Answer::Ok},
                          {false, 7, Answer::Cancel}};
    for (const Case& c : cases) {
        FakeSingleView v;
        ScriptedRandom r;
        SingleAircraftGame g(v, r);
        g.Load();
        g.ChooseLevel(Level::Middle);
        auto win = [&] { PlayRound(g, v, true); };
        auto lose = [&] { PlayRound(g, v, false); };
        // With {true, 4} the player loses 4 rounds and then wins 9, so the score stands at "4  :
        // 9" and one more win decides the match.
        const int computerBefore = c.playerWinsTheMatch ? c.loserWins : 9;
        const int playerBefore = c.playerWinsTheMatch ? 9 : c.loserWins;
        for (int i = 0; i < computerBefore; ++i) lose();
        for (int i = 0; i < playerBefore; ++i) win();
        ASSERT_EQ(v.score, Score(computerBefore, playerBefore));
        // Scripted only now, so that the deciding box takes this answer and no earlier round box
        // does.
        v.boxes.script.assign({c.answer});
        const std::size_t before = v.boxes.shown.size();

        if (c.playerWinsTheMatch) win(); else lose();
        ASSERT_EQ(v.boxes.shown.size(), before + 1);
        const ScriptedAnswers::Box& m = v.boxes.shown.back();
        EXPECT_EQ(m.text, c.playerWinsTheMatch ? kPlayerWonMatch : kComputerWonMatch);
        EXPECT_TRUE(m.withCancel);
        // The match question opens with the tenth win already in the score, while an ordinary
        // round box still shows the old one.
        EXPECT_EQ(m.scoreWhileOpen, c.playerWinsTheMatch ? Score(c.loserWins, 10) : Score(10, c.loserWins));
        if (c.answer == Answer::Ok) {
            EXPECT_EQ(v.score, "0  :  0");
            EXPECT_EQ(g.ComputerRoundWins(), 0);
            EXPECT_EQ(g.PlayerRoundWins(), 0);
            EXPECT_FALSE(g.RoundActive());
            EXPECT_EQ(v.ended, 0);
            for (int n = 1; n <= kCells7; ++n) EXPECT_EQ(v.target[n], CellMark::Unmarked);
        } else {
            EXPECT_EQ(v.ended, 1);
            EXPECT_TRUE(g.ProgramEnded());
            // Nothing more happens once the program is ending.
            g.StartRound();
            g.PlayerStrike(1);
            EXPECT_EQ(v.boxes.shown.size(), before + 1);
            EXPECT_EQ(v.score, m.scoreWhileOpen);
        }
    }
}

TEST_F(SingleAircraftGameTest, LevelChangesOnlyBetweenRoundsAndStartsANewMatch) {
    game.ChooseLevel(Level::Middle);
    WinRound();
    ASSERT_EQ(view.score, "0  :  1");
    game.ChooseLevel(Level::Middle);  // the level already in force
    EXPECT_EQ(view.score, "0  :  0");
    EXPECT_EQ(view.level, Level::Middle);

    WinRound();
    game.StartRound();
    game.ChooseLevel(Level::Low);
    EXPECT_EQ(game.CurrentLevel(), Level::Middle);
    EXPECT_EQ(view.level, Level::Middle);
    EXPECT_EQ(view.score, "0  :  1");
    EXPECT_TRUE(game.RoundActive());

    // This win makes the score "0  :  2"; choosing Low right after it, now between rounds, clears
    // it.
    game.PlayerStrike(HiddenHead());
    game.ChooseLevel(Level::Low);
    EXPECT_EQ(game.CurrentLevel(), Level::Low);
    EXPECT_EQ(view.level, Level::Low);
    EXPECT_EQ(view.score, "0  :  0");
    ExpectPlacingBoard();
}

// The start-first box, both round boxes and the match question: every click
// the player can make while one is open changes nothing.
TEST_F(SingleAircraftGameTest, ClicksWhileABoxIsOpenChangeNothing) {
    game.ChooseLevel(Level::Middle);
    std::size_t looked = 0;
    // The hook runs inside the game's own call that opened the box, so each call below re-enters
    // the game while it waits for an answer.
    view.boxes.onShow = [&](const ScriptedAnswers::Box& box) {
        ++looked;
        const auto shown = view.Everything();
        const std::size_t drawn = random.Drawn();
        const bool active = game.RoundActive();
        const std::optional<Aircraft> hidden = game.Computer().HiddenAircraft();
        for (int cell = 1; cell <= kCells7; ++cell) game.PlayerStrike(cell);
        game.StartRound();
        game.MoveOwnAircraft(1, PlacementAction::MoveDown);
        game.MoveOwnAircraft(1, PlacementAction::Rotate);
        // Differs from the default layout, so the check of the own aircraft below would notice if
        // it were accepted.
        game.PlaceOwnLayout({kSafeFromOpenings});
        game.ChooseLevel(Level::Low);
        EXPECT_TRUE(view.Everything() == shown) << box.text;
        EXPECT_EQ(random.Drawn(), drawn) << box.text;
        EXPECT_EQ(game.RoundActive(), active) << box.text;
        EXPECT_EQ(game.Computer().HiddenAircraft(), hidden) << box.text;
        EXPECT_EQ(game.Own().OwnAircraft(1), DefaultOwnAircraft) << box.text;
        EXPECT_EQ(game.CurrentLevel(), Level::Middle) << box.text;
    };
    game.PlayerStrike(10);
    ASSERT_EQ(view.LastBox(), kStartFirst);
    LoseRound();
    for (int i = 0; i < 9; ++i) WinRound();
    ASSERT_EQ(view.score, Score(1, 9));
    // The tenth win, played without WinRound because of the different box text. With no answer
    // scripted the question counts as OK, so the score is back at zero below.
    PlayRound(game, view, true);
    EXPECT_EQ(view.LastBox(), kPlayerWonMatch);
    EXPECT_EQ(looked, view.boxes.shown.size());
    // One start-first box, one lost round, nine won rounds and the match question: 1 + 1 + 9 + 1 =
    // 12.
    EXPECT_EQ(looked, 12u);
    view.boxes.onShow = nullptr;
    EXPECT_EQ(view.score, "0  :  0");
    WinRound();
    EXPECT_EQ(view.score, "0  :  1");
}

TEST_F(SingleAircraftGameTest, PlacementMovesPaintTheOwnGrid) {
    game.MoveOwnAircraft(1, PlacementAction::MoveUp);
    game.MoveOwnAircraft(1, PlacementAction::Rotate);
    std::set<int> intact;
    for (int n = 1; n <= kCells7; ++n) {
        if (view.own[n] == CellMark::Intact) intact.insert(n);
    }
    std::set<int> expected;
    // Up moves the head from (4, 5) to (4, 6). The turn pivots on the fuselage at (4, 4), so the
    // head swings from two rows above it to two columns right of it, (6, 4).
    for (const CellPos& p : Footprint(Aircraft{6, 4, Orientation::NoseRight})) expected.insert(CellOf7(p.column, p.row));
    EXPECT_EQ(intact, expected);
}

// A whole match at each level: the player wins to 10 and answers OK, then
// the computer wins to 10 and the player answers Cancel.
TEST(SingleAircraftMatch, WholeMatchesAtEveryLevel) {
    for (Level level : {Level::Low, Level::Middle, Level::High}) {
        SCOPED_TRACE(static_cast<int>(level));
        FakeSingleView view;
        ScriptedRandom random;
        SingleAircraftGame game(view, random);
        game.Load();
        game.ChooseLevel(level);
        int computer = 0;
        int player = 0;
        int rounds = 0;

        auto playRound = [&](bool aimAtHead) {
            ++rounds;
            ASSERT_TRUE(game.PlaceOwnLayout({kSafeFromOpenings}));
            const std::string scoreBefore = view.score;
            game.StartRound();
            // If the first strike hit the head, the round is over and the board already cleared,
            // so there is no mark to count.
            if (game.RoundActive()) {
                EXPECT_EQ(view.CountOwn(CellMark::Missed) + view.CountOwn(CellMark::StruckBody), 1);
            }
            PlayOut(game, view, aimAtHead);
            const ScriptedAnswers::Box& m = view.boxes.shown.back();
            if (m.text == kPlayerWonRound || m.text == kPlayerWonMatch) ++player; else ++computer;
            // A box with Cancel is the match question. OK there resets the score, which then no
            // longer matches the running tally.
            if (!m.withCancel) {
                EXPECT_EQ(m.scoreWhileOpen, scoreBefore);  // the score moves after the answer
                EXPECT_EQ(view.score, Score(computer, player));
            }
        };

        while (player < 10 && computer < 10) playRound(rounds % 3 != 2);
        // Two rounds in three aim at the head, so the player gets to ten first while the computer
        // may still score.
        ASSERT_EQ(player, 10);
        EXPECT_EQ(view.boxes.shown.back().text, kPlayerWonMatch);
        EXPECT_EQ(view.boxes.shown.back().scoreWhileOpen, Score(computer, 10));
        EXPECT_EQ(view.score, "0  :  0");
        EXPECT_FALSE(game.RoundActive());

        computer = player = 0;
        while (player < 10 && computer < 10) {
            // Refilled before each round, since it is not known beforehand which one decides the
            // match; assign drops whatever is left over.
            view.boxes.script.assign({Answer::Cancel});
            // Now only one round in four aims at the head, which lets the computer reach ten
            // first. The count runs on from the first match.
            playRound(rounds % 4 == 3);
            if (game.ProgramEnded()) break;
        }
        EXPECT_EQ(computer, 10);
        EXPECT_EQ(view.boxes.shown.back().text, kComputerWonMatch);
        EXPECT_EQ(view.boxes.shown.back().scoreWhileOpen, Score(10, player));
        EXPECT_EQ(view.ended, 1);
    }
}

}  // namespace
}  // namespace kestrova::ai

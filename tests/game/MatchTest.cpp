// The match driven by a scripted opponent: the start, the turn, the player's
// strikes and their answers, the round line, the round's end and the match's.
#include "tests/doubles/RecordingView.h"
#include "tests/doubles/ScriptedOpponent.h"

#include "game/Board7.h"
#include "game/Board9.h"
#include "game/Match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kestrova {
namespace {

// In order: round won, round lost, match won, match lost. The last two are questions, shown with a
// Cancel button.
constexpr RoundEndTexts kBoxes{"round won", "round lost", "match won?", "match lost?"};

// One aircraft on 7x7 that the match's own count of heads ends; the score
// moves with the next round and a strike before the round asks for the start.
constexpr MatchRules kOneHead{
    .board = kBoard7,
    .roundEnd = kBoxes,
    .scoreSeparator = ":",
    .scoreShown = ScoreShown::WithNextRound,
    .startFirst = "start first",
    .turnLine = {},
    .headHits = {},
};

// Two aircraft on 9x9 whose opponent reports every round's end, with every line.
constexpr MatchRules kReported{
    .board = kBoard9,
    .roundEnd = kBoxes,
    .scoreSeparator = ":",
    .playerFirstInScore = true,
    .scoreShown = ScoreShown::AtOnce,
    .struckBefore = "struck before",
    .struckCell = StruckCellRule::AnswerMiss,
    .roundLine = true,
    .countsPlayerStrikes = true,
    .opponentEndsRounds = true,
    .statusLine = true,
    .turnLine = {.player = "mine", .opponent = "theirs"},
    .headHits = {.playerHitOne = "hit one",
                 .opponentHitOne = "lost one",
                 .playerHitLast = "hit last",
                 .opponentHitLast = "lost last"},
};

// The own default layouts: the 7x7 head on 32; the 9x9 heads on 76 and 31,
// a wing on 67, nothing on row 5 (40).
constexpr int kHead7 = 32, kFree7 = 1;
// 9x9 cells count from 0, so 76 is 8 * 9 + 4, column 5 of row 9, and 31 is column 5 of row 4. The
// first aircraft fills rows 6 to 9 and the second rows 1 to 4, which leaves row 5 empty.
constexpr int kHead9a = 76, kHead9b = 31, kWing9 = 67, kFree9 = 40;

// A match wired to its doubles, with the first round prepared. The view and the opponent are
// declared before the match, so they exist when it is built and outlive it. The constructor's
// PrepareNewRound already counts as one NewRound on the opponent, so tests that play one round to
// its end expect newRounds to be 2.
struct Table {
    explicit Table(const MatchRules& rules) : match(view, rules) {
        match.SetOpponent(&opponent);
        match.PrepareNewRound();
    }
    RecordingView<> view;
    ScriptedOpponent opponent;
    Match match;
};

// A round runs and the next strike is the player's.
bool PlayersTurn(const Match& m) { return m.Running() && m.Turn() == Side::Player; }

// For round ends where the opponent's layout doesn't matter: no cell is reported as covered.
const std::function<bool(int)> kNothingCovered = [](int) { return false; };

// One round on kOneHead that the player wins by striking 3, or loses to
// the opponent's strike on the own head.
void PlayOneHeadRound(Table& t, bool playerWins) {
    // The script is filled before PlayerStrike, because the opponent is asked for its answer, and
    // then for its own strike, inside that call. A lost round needs both: the miss on 10 passes
    // the turn, and the strike on 32 takes the only own head. The round's box is answered within
    // the call too, so the helper can be called again and again.
    t.match.StartRound();
    if (playerWins) {
        t.opponent.answers.push_back(StrikeResult::HeadHit);
        t.match.PlayerStrike(3);
    } else {
        t.opponent.answers.push_back(StrikeResult::Miss);
        t.opponent.strikes.push_back(kHead7);
        t.match.PlayerStrike(10);
    }
}

// The start answer holds whether the opponent accepts and, if known, who strikes first. A refusal
// leaves the placement free; an acceptance locks it, even while the first side is still open. Only
// a named side sets the round running.
TEST(MatchStart, TheOpponentsWordDecides) {
    struct Case {
        const char* name;
        StartAnswer answer;
        bool locked, running;
        Side turn;
        const char* turnLine;
    };
    const Case cases[] = {
        {"refused", {false, std::nullopt}, false, false, Side::Player, ""},
        {"waiting for the opponent", {true, std::nullopt}, true, false, Side::Player, ""},
        {"the player first", {true, Side::Player}, true, true, Side::Player, "mine"},
        {"the opponent first", {true, Side::Opponent}, true, true, Side::Opponent, "theirs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(kReported);
        t.opponent.startAnswer = c.answer;
        t.match.StartRound();
        EXPECT_EQ(t.opponent.starts, 1);
        EXPECT_EQ(t.match.PlacementLocked(), c.locked);
        EXPECT_EQ(t.view.locked, c.locked) << "the screen is told";
        EXPECT_EQ(t.match.Running(), c.running);
        EXPECT_EQ(t.match.Turn(), c.turn);
        EXPECT_EQ(t.view.turnLine, c.turnLine);
        // Turn() reads Player before a round as well, so the turn alone does not tell whether the
        // player may strike.
        EXPECT_EQ(PlayersTurn(t.match), c.running && c.turn == Side::Player);
        // No strike is scripted, so the opponent is asked once and the turn stays with it.
        EXPECT_EQ(t.opponent.turns, c.turn == Side::Opponent ? 1 : 0) << "its strike is asked for at once";
        // In the waiting case the placement is locked but no round runs, so the opponent is asked
        // a second time.
        t.match.StartRound();
        EXPECT_EQ(t.opponent.starts, c.running ? 1 : 2) << "asked again only while no round runs";
    }
}

// The round begins later, on the opponent's word, with either side first;
// an opponent that strikes at once hands the turn straight back.
TEST(MatchStart, BeginRoundWithEitherSideFirst) {
    // strikeAtOnce is what the opponent answers when its turn comes; an empty value means that its
    // strike arrives later through OpponentStrike.
    struct Case {
        const char* name;
        const MatchRules* rules;
        Side first;
        std::optional<int> strikeAtOnce;
        Side turnAfter;
        const char* turnLine;
    };
    const Case cases[] = {
        {"player first", &kReported, Side::Player, std::nullopt, Side::Player, "mine"},
        {"opponent first, striking later", &kReported, Side::Opponent, std::nullopt, Side::Opponent, "theirs"},
        {"opponent first, striking at once", &kOneHead, Side::Opponent, kFree7, Side::Player, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(*c.rules);
        // Accepted without a first side: the match now waits for BeginRound.
        t.opponent.startAnswer = {true, std::nullopt};
        t.match.StartRound();
        // An empty value is queued as well and reads as "strikes later". With the player first the
        // entry is never taken.
        t.opponent.strikes.push_back(c.strikeAtOnce);
        t.match.BeginRound(c.first);
        EXPECT_TRUE(t.match.Running());
        EXPECT_EQ(t.match.Turn(), c.turnAfter);
        EXPECT_EQ(t.view.turnLine, c.turnLine);
        EXPECT_EQ(t.opponent.turns, c.first == Side::Opponent ? 1 : 0);
        if (c.strikeAtOnce) {
            EXPECT_EQ(t.view.own[*c.strikeAtOnce], CellMark::Missed);
        }
        // The other side is named on purpose: if the call were obeyed, the turn or the number of
        // opponent turns would change.
        t.match.BeginRound(OtherSide(c.first));  // a round runs already
        EXPECT_EQ(t.match.Turn(), c.turnAfter);
        EXPECT_EQ(t.opponent.turns, c.first == Side::Opponent ? 1 : 0);
        // The strike that arrives later must have the same effect as one given at once: the own
        // cell is marked and the turn goes back to the player.
        if (c.first == Side::Opponent && !c.strikeAtOnce) {
            t.match.OpponentStrike(kFree9);
            EXPECT_EQ(t.view.own[kFree9], CellMark::Missed);
            EXPECT_EQ(t.match.Turn(), Side::Player);
            EXPECT_EQ(t.view.turnLine, "mine");
        }
    }
}

// Setups for the refusal table below. Each brings a fresh Table to the state in which the next
// strike has to be refused.
void NoSetup(Table&) {}
void StartPlayerFirst(Table& t) { t.match.StartRound(); }
void StartOpponentFirst(Table& t) {
    t.opponent.startAnswer = {true, Side::Opponent};
    t.match.StartRound();
}
// No answer is scripted, so the strike on 10 stays out and the turn is already the opponent's.
void StrikeTenOut(Table& t) {
    t.match.StartRound();
    t.match.PlayerStrike(10);
}
// 10 struck and answered, then the opponent's miss: the player's turn again.
void StrikeTenAnswered(Table& t) {
    // The opponent strikes the first cell, 1 on 7x7 and 0 on 9x9, which is empty in both default
    // layouts, so its miss passes the turn back.
    t.match.StartRound();
    t.opponent.answers.push_back(StrikeResult::Miss);
    t.opponent.strikes.push_back(t.match.Rules().board.geometry.firstCell);
    t.match.PlayerStrike(10);
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(PlayersTurn(t.match));
}

// Whether a refusal opens a box depends on the rules' text for it: kOneHead sets only startFirst
// and kReported only struckBefore. The grid check comes first, so cell 0 on 7x7 gets no box even
// before the round.
TEST(MatchPlayerStrike, RefusalsSendNothingAndMarkNothing) {
    struct Case {
        const char* name;
        const MatchRules* rules;
        void (*setup)(Table&);
        int cell;
        const char* box;
    };
    const Case cases[] = {
        {"before the round, with a box", &kOneHead, NoSetup, 10, "start first"},
        {"before the round, quietly", &kReported, NoSetup, 10, nullptr},
        {"off the grid before the round: not even the box", &kOneHead, NoSetup, 0, nullptr},
        {"off the grid", &kReported, StartPlayerFirst, 81, nullptr},
        {"off the grid below", &kReported, StartPlayerFirst, -1, nullptr},
        {"the opponent's turn", &kReported, StartOpponentFirst, 10, nullptr},
        {"its strike is still out", &kReported, StrikeTenOut, 11, nullptr},
        {"struck before, with a box", &kReported, StrikeTenAnswered, 10, "struck before"},
        {"struck before, quietly", &kOneHead, StrikeTenAnswered, 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t(*c.rules);
        c.setup(t);
        // The state is copied after the setup, because some setups strike themselves. Only what
        // the refused strike changes may show up as a difference.
        const std::vector<int> struck = t.opponent.struck;
        const auto target = t.view.target;
        const std::string roundLine = t.view.roundLine, turnLine = t.view.turnLine;
        const int turns = t.opponent.turns;
        const std::size_t boxes = t.view.boxes.shown.size();
        const bool mayStrike = PlayersTurn(t.match);
        t.match.PlayerStrike(c.cell);
        EXPECT_EQ(t.opponent.struck, struck);
        EXPECT_EQ(t.view.target, target);
        EXPECT_EQ(t.view.roundLine, roundLine);
        EXPECT_EQ(t.view.turnLine, turnLine);
        EXPECT_EQ(t.opponent.turns, turns);
        EXPECT_EQ(PlayersTurn(t.match), mayStrike);
        // ASSERT rather than EXPECT, because the lines below read the last box and there must be
        // one.
        ASSERT_EQ(t.view.boxes.shown.size(), boxes + (c.box ? 1 : 0));
        if (c.box) {
            EXPECT_EQ(t.view.LastBox(), c.box);
            EXPECT_FALSE(t.view.boxes.shown.back().withCancel);
        }
    }
}

// One PlayerStrike call runs the whole exchange: the answer marks target cell 10, the opponent is
// asked for its strike, that strike marks own cell 1, and the turn is the player's again.
TEST(MatchAnswers, AnAnswerNowPlaysTheOpponentsTurnInTheSameCall) {
    Table t(kOneHead);
    t.match.StartRound();
    t.opponent.answers.push_back(StrikeResult::BodyHit);
    t.opponent.strikes.push_back(kFree7);
    t.match.PlayerStrike(10);
    EXPECT_EQ(t.opponent.struck, std::vector<int>{10});
    EXPECT_EQ(t.view.target[10], CellMark::StruckBody);
    EXPECT_EQ(t.view.own[kFree7], CellMark::Missed);
    // StrikeResolved reports the opponent's strike on the own grid, not the player's strike, so
    // there is one entry, for cell 1.
    ASSERT_EQ(t.opponent.resolved.size(), 1u);
    EXPECT_EQ(t.opponent.resolved[0].cell, kFree7);
    EXPECT_EQ(t.opponent.resolved[0].outcome.result, StrikeResult::Miss);
    // The opponent's miss plays no cue, so only the player's body hit is heard.
    EXPECT_EQ(t.view.cues, std::vector<StrikeResult>{StrikeResult::BodyHit});
    EXPECT_FALSE(t.match.OutstandingStrike());
    EXPECT_TRUE(PlayersTurn(t.match));
}

// A strike without an immediate answer is held as outstanding. AnswerArrived carries no cell
// number, so it applies to that strike, and to nothing when none is out.
TEST(MatchAnswers, AnAnswerLaterMarksTheStrikeThatIsOut) {
    Table t(kReported);
    t.match.StartRound();
    t.match.AnswerArrived(StrikeResult::HeadHit);  // nothing is out
    EXPECT_EQ(t.view.Count(t.view.target, CellMark::Unmarked, kGrid9), 81);
    EXPECT_EQ(t.opponent.turns, 0);
    EXPECT_TRUE(PlayersTurn(t.match));

    t.match.PlayerStrike(10);
    EXPECT_EQ(t.match.OutstandingStrike(), 10);
    EXPECT_EQ(t.view.target[10], CellMark::Unmarked) << "unmarked until the answer";
    // The turn passes when the strike is sent, not when it is answered, which keeps the player
    // from striking twice.
    EXPECT_EQ(t.match.Turn(), Side::Opponent);
    EXPECT_EQ(t.view.turnLine, "theirs");
    EXPECT_EQ(t.opponent.turns, 0) << "its turn comes with the answer";

    t.match.AnswerArrived(StrikeResult::HeadHit);
    EXPECT_EQ(t.view.target[10], CellMark::StruckHead);
    EXPECT_EQ(t.view.status, "hit one");
    EXPECT_EQ(t.view.cues, std::vector<StrikeResult>{StrikeResult::HeadHit});
    EXPECT_FALSE(t.match.OutstandingStrike());
    EXPECT_EQ(t.opponent.turns, 1);

    // The first answer cleared the outstanding strike, so this one finds nothing to mark: 80 of
    // the 81 cells stay blank and the opponent is not asked again.
    t.match.AnswerArrived(StrikeResult::Miss);  // a second answer to the same strike
    EXPECT_EQ(t.view.target[10], CellMark::StruckHead);
    EXPECT_EQ(t.view.Count(t.view.target, CellMark::Unmarked, kGrid9), 80);
    EXPECT_EQ(t.opponent.turns, 1);
    EXPECT_EQ(t.match.Turn(), Side::Opponent);
}

// The player's strikes count when the rules say so, the opponent's when the opponent itself says
// so. With two strikes from each side the line shows 0, 2, 2 or 4.
TEST(MatchRoundLine, CountsTheStrikesOfTheSidesThatCount) {
    struct Case {
        bool player, opponent;
        const char* afterTwoEach;
    };
    const Case cases[] = {
        {false, false, "第 0 回合"}, {true, false, "第 2 回合"}, {false, true, "第 2 回合"}, {true, true, "第 4 回合"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterTwoEach);
        MatchRules rules = kReported;
        rules.countsPlayerStrikes = c.player;
        Table t(rules);
        t.opponent.countsItsStrikes = c.opponent;
        EXPECT_EQ(t.view.roundLine, "第 0 回合");
        t.match.StartRound();
        // Cells 10 and 11 are empty on the own grid, so both opponent strikes miss and each pass
        // ends with the turn back at the player. The same number can be struck on both grids,
        // since their marks are separate.
        for (int cell : {10, 11}) {
            t.match.PlayerStrike(cell);
            t.match.AnswerArrived(StrikeResult::Miss);
            t.match.OpponentStrike(cell);
        }
        EXPECT_EQ(t.view.roundLine, c.afterTwoEach);
        EXPECT_EQ(Match::RoundLineText(t.match.RoundLineCount()), c.afterTwoEach);
        t.match.PrepareNewRound();
        EXPECT_EQ(t.view.roundLine, "第 0 回合");
        EXPECT_EQ(t.match.RoundLineCount(), 0);
    }
}

// These rules leave playerFirstInScore unset, so the opponent's wins stand first and a won round
// reads 0:1. AtOnce shows the new score behind the open box; WithNextRound shows it after the box
// is answered.
TEST(MatchRoundEnd, TheScoreMovesBeforeOrAfterTheBox) {
    struct Case {
        ScoreShown shown;
        bool playerWins;
        const char* box;
        const char* whileOpen;
        const char* after;
    };
    const Case cases[] = {
        {ScoreShown::AtOnce, true, "round won", "0:1", "0:1"},
        {ScoreShown::AtOnce, false, "round lost", "1:0", "1:0"},
        {ScoreShown::WithNextRound, true, "round won", "0:0", "0:1"},
        {ScoreShown::WithNextRound, false, "round lost", "0:0", "1:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.after);
        MatchRules rules = kOneHead;
        rules.scoreShown = c.shown;
        Table t(rules);
        // The view starts from a known score, so a box that opens before the score moves must
        // still show 0:0.
        t.view.score = "0:0";
        t.opponent.aircraftCells = {3, 4, 5};
        // The checks sit in a callback. Without this flag the test would pass even if no box were
        // opened.
        bool looked = false;
        t.view.boxes.onShow = [&](const ScriptedAnswers::Box& box) {
            looked = true;
            EXPECT_EQ(box.text, c.box);
            EXPECT_FALSE(box.withCancel);
            EXPECT_EQ(box.scoreWhileOpen, c.whileOpen);
            EXPECT_FALSE(t.match.Running());
            EXPECT_TRUE(t.match.PlacementLocked());
            EXPECT_TRUE(t.view.locked) << "still locked while the box is open";
            // Cell 3 is the winning strike in a won round and keeps its struck mark. In a lost
            // round it was never struck, so it is revealed like 4 and 5.
            EXPECT_EQ(t.view.target[3], c.playerWins ? CellMark::StruckHead : CellMark::Revealed);
            EXPECT_EQ(t.view.target[4], CellMark::Revealed);
            EXPECT_EQ(t.view.target[5], CellMark::Revealed);
            EXPECT_EQ(t.view.own[kHead7], c.playerWins ? CellMark::Intact : CellMark::StruckHead);
        };
        PlayOneHeadRound(t, c.playerWins);
        EXPECT_TRUE(looked);
        EXPECT_EQ(t.view.score, c.after);
        EXPECT_EQ(t.opponent.turns, c.playerWins ? 0 : 1) << "no strike back after the winning strike";
        // One NewRound came from the Table and one after the box. The next round is prepared
        // within the same call, so the grids are blank and the placement is free when it returns.
        EXPECT_EQ(t.opponent.newRounds, 2);
        EXPECT_EQ(t.view.Count(t.view.target, CellMark::Unmarked, kGrid7), 49);
        EXPECT_EQ(t.view.own[kHead7], CellMark::Intact);
        EXPECT_FALSE(t.match.PlacementLocked());
        EXPECT_FALSE(t.view.locked);
    }
}

// The match is decided by the tenth win of either side. Its box asks a question: OK starts a new
// match at 0:0, Cancel ends the match for good.
TEST(MatchRoundEnd, TheTenthWinAsksTheMatchQuestionWithTheFinalScore) {
    for (ScoreShown shown : {ScoreShown::AtOnce, ScoreShown::WithNextRound}) {
        for (bool playerWins : {true, false}) {
            for (Answer answer : {Answer::Ok, Answer::Cancel}) {
                SCOPED_TRACE(std::string(shown == ScoreShown::AtOnce ? "at once, " : "with the next round, ") +
                             (playerWins ? "the player wins, " : "the opponent wins, ") +
                             (answer == Answer::Ok ? "OK" : "Cancel"));
                MatchRules rules = kOneHead;
                rules.scoreShown = shown;
                Table t(rules);
                // Rounds 3, 7 and 11 go to the other side, which gives 9 wins to 3 after twelve
                // rounds, one short of the end.
                for (int round = 0; round < 12; ++round) PlayOneHeadRound(t, playerWins == (round % 4 != 3));
                ASSERT_EQ(t.match.ScoreText(), playerWins ? "3:9" : "9:3");
                // Scripted only now, because the twelve round boxes before it take answers from
                // the same script; with the script empty they got OK.
                t.view.boxes.Script(answer);
                PlayOneHeadRound(t, playerWins);
                const ScriptedAnswers::Box box = t.view.boxes.shown.back();
                EXPECT_EQ(box.text, playerWins ? "match won?" : "match lost?");
                EXPECT_TRUE(box.withCancel);
                // The final score is on the screen while the question is open, even with
                // WithNextRound, where a plain round's box still shows the old score.
                EXPECT_EQ(box.scoreWhileOpen, playerWins ? "3:10" : "10:3");
                if (answer == Answer::Ok) {
                    EXPECT_EQ(t.view.score, "0:0");
                    EXPECT_EQ(t.match.Score().PlayerWins() + t.match.Score().OpponentWins(), 0);
                    EXPECT_FALSE(t.match.Ended());
                    EXPECT_EQ(t.view.ended, 0);
                    EXPECT_EQ(t.view.Count(t.view.target, CellMark::Unmarked, kGrid7), 49);
                } else {
                    EXPECT_TRUE(t.match.Ended());
                    EXPECT_EQ(t.view.ended, 1);
                    // Nothing happens any more.
                    const int starts = t.opponent.starts, newRounds = t.opponent.newRounds;
                    const std::size_t boxes = t.view.boxes.shown.size();
                    t.match.StartRound();
                    t.match.PlayerStrike(10);
                    t.match.NewMatch();
                    t.match.PrepareNewRound();
                    t.match.Tell("hello");
                    EXPECT_FALSE(t.match.MoveOwnAircraft(1, PlacementAction::MoveDown));
                    EXPECT_EQ(t.opponent.starts, starts);
                    EXPECT_EQ(t.opponent.newRounds, newRounds);
                    EXPECT_EQ(t.view.boxes.shown.size(), boxes);
                    EXPECT_EQ(t.view.score, box.scoreWhileOpen);
                }
            }
        }
    }
}

// With opponentEndsRounds the match doesn't end a won round by its own count of heads, even after
// two head hits. EndRound does it: it counts the win, marks the last strike, reveals the rest,
// shows the box and prepares the next round.
TEST(MatchReportedRoundEnd, TheWinnerCountsItOnTheReport) {
    Table t(kReported);
    t.match.StartRound();
    t.match.PlayerStrike(5);
    t.match.AnswerArrived(StrikeResult::HeadHit);
    t.match.OpponentStrike(kFree9);
    t.opponent.answers.push_back(StrikeResult::HeadHit);
    t.match.PlayerStrike(6);  // the last head, answered at once by mistake: still not the end
    EXPECT_TRUE(t.match.Running());
    EXPECT_EQ(t.match.Score().PlayerWins(), 0);
    t.match.OpponentStrike(kFree9 + 1);
    // This strike gets no answer of its own. It is still out when the report comes, and the report
    // settles it.
    t.match.PlayerStrike(7);  // the last head as the report will name it
    bool looked = false;
    t.view.boxes.onShow = [&](const ScriptedAnswers::Box& box) {
        looked = true;
        EXPECT_EQ(box.text, "round won");
        EXPECT_EQ(t.view.score, "1:0");
        EXPECT_EQ(t.view.status, "hit last");
        // Cell 7 is both outstanding and covered, so it becomes the struck head, while 8 is
        // covered but was not struck and is only revealed. Cell 9 is neither.
        EXPECT_EQ(t.view.target[7], CellMark::StruckHead) << "the reported last head";
        EXPECT_EQ(t.view.target[8], CellMark::Revealed);
        EXPECT_EQ(t.view.target[9], CellMark::Unmarked);
        // The two cues belong to the answered strikes on 5 and 6.
        EXPECT_EQ(std::count(t.view.cues.begin(), t.view.cues.end(), StrikeResult::HeadHit), 2)
            << "no cue of its own for the reported head";
        EXPECT_FALSE(t.match.OutstandingStrike());
    };
    t.match.EndRound(true, [](int cell) { return cell == 7 || cell == 8; });
    EXPECT_TRUE(looked);
    EXPECT_EQ(t.view.score, "1:0");
    // The status and turn lines were filled while the box was open and are emptied for the next
    // round.
    EXPECT_EQ(t.view.status, "");
    EXPECT_EQ(t.view.turnLine, "");
    EXPECT_EQ(t.view.roundLine, "第 0 回合");
    EXPECT_EQ(t.opponent.newRounds, 2);
}

// The losing side sees its own last head fall, so the score moves and the round stops at that
// strike. The box and the reveal need the opponent's layout and therefore wait for EndRound, which
// must not count the loss again.
TEST(MatchReportedRoundEnd, TheLoserCountsItAtItsLastHeadAndWaitsForTheReport) {
    Table t(kReported);
    t.opponent.startAnswer = {true, Side::Opponent};
    t.match.StartRound();
    t.match.OpponentStrike(kHead9a);
    EXPECT_EQ(t.opponent.resolved.back().outcome.result, StrikeResult::HeadHit);
    EXPECT_FALSE(t.opponent.resolved.back().outcome.roundLost);
    EXPECT_EQ(t.view.status, "lost one");
    // The turn has to go through the player before the opponent may strike again; the miss passes
    // it back.
    t.match.PlayerStrike(10);
    t.match.AnswerArrived(StrikeResult::Miss);
    t.match.OpponentStrike(kHead9b);
    EXPECT_TRUE(t.opponent.resolved.back().outcome.roundLost);
    EXPECT_EQ(t.view.score, "0:1") << "at once";
    EXPECT_FALSE(t.match.Running());
    EXPECT_TRUE(t.view.boxes.shown.empty()) << "the box waits for the report";
    EXPECT_EQ(t.view.Count(t.view.target, CellMark::Revealed, kGrid9), 0);

    // Waiting for the report: nothing of this round moves, and no other round begins.
    const std::size_t resolved = t.opponent.resolved.size();
    const int starts = t.opponent.starts;
    // The opponent would now accept at once with the player first, so a StartRound that got
    // through would set a round running and fail the checks below.
    t.opponent.startAnswer = {true, Side::Player};
    t.match.OpponentStrike(kWing9);
    t.match.PlayerStrike(11);
    t.match.BeginRound(Side::Player);
    t.match.StartRound();
    EXPECT_EQ(t.opponent.resolved.size(), resolved);
    EXPECT_EQ(t.view.own[kWing9], CellMark::Intact);
    EXPECT_EQ(t.opponent.struck, std::vector<int>{10});
    EXPECT_EQ(t.opponent.starts, starts);
    EXPECT_FALSE(t.match.Running());
    EXPECT_TRUE(t.match.PlacementLocked());

    bool looked = false;
    t.view.boxes.onShow = [&](const ScriptedAnswers::Box& box) {
        looked = true;
        EXPECT_EQ(box.text, "round lost");
        EXPECT_EQ(t.view.status, "lost last");
        EXPECT_EQ(t.view.target[20], CellMark::Revealed);
        // The report covers cell 10 too, but a strike that was already answered keeps its mark.
        EXPECT_EQ(t.view.target[10], CellMark::Missed);
    };
    t.match.EndRound(false, [](int cell) { return cell == 10 || cell == 20; });
    EXPECT_TRUE(looked);
    EXPECT_EQ(t.view.score, "0:1") << "counted once";
    EXPECT_EQ(t.match.Score().OpponentWins(), 1);
}

// AbandonRound reveals the layout and frees the placement but leaves out what EndRound adds: no
// box, no score and no new round. The marks therefore stay on the screen.
TEST(MatchReportedRoundEnd, AnAbandonedRoundStopsWithoutABox) {
    Table t(kReported);
    t.match.StartRound();
    t.match.PlayerStrike(10);
    ASSERT_TRUE(t.view.locked);
    t.match.AbandonRound([](int cell) { return cell == 10 || cell == 20; });
    EXPECT_FALSE(t.match.Running());
    EXPECT_FALSE(t.match.PlacementLocked());
    EXPECT_FALSE(t.view.locked);
    EXPECT_FALSE(t.match.OutstandingStrike());
    EXPECT_EQ(t.view.target[20], CellMark::Revealed);
    // In a won round an outstanding strike on a covered cell becomes a struck head; here it is
    // revealed like the other covered cell.
    EXPECT_EQ(t.view.target[10], CellMark::Revealed) << "its strike never answered";
    EXPECT_TRUE(t.view.boxes.shown.empty());
    EXPECT_EQ(t.match.ScoreText(), "0:0");
    EXPECT_EQ(t.opponent.newRounds, 1) << "no new round";
    // Late messages of the abandoned round find no strike that is out and no round that runs, so
    // they change nothing.
    t.match.AnswerArrived(StrikeResult::HeadHit);
    t.match.OpponentStrike(kHead9a);
    EXPECT_EQ(t.view.own[kHead9a], CellMark::Intact);
    EXPECT_TRUE(t.opponent.resolved.empty());
}

// RestartTurn names the side to strike next and drops the outstanding strike, so a late answer
// cannot be taken for the answer to a newer one.
TEST(MatchTurn, RestartTurnVoidsTheStrikeThatIsOut) {
    Table t(kReported);
    t.match.RestartTurn(Side::Opponent);  // before the round: no turn line
    EXPECT_EQ(t.view.turnLine, "");
    t.match.StartRound();
    t.match.PlayerStrike(10);
    t.match.RestartTurn(Side::Player);
    EXPECT_FALSE(t.match.OutstandingStrike());
    EXPECT_EQ(t.match.Turn(), Side::Player);
    EXPECT_EQ(t.view.turnLine, "mine");
    t.match.AnswerArrived(StrikeResult::HeadHit);
    // The answer came after its strike was void: no mark, no status text and no turn for the
    // opponent.
    EXPECT_EQ(t.view.target[10], CellMark::Unmarked);
    EXPECT_EQ(t.view.status, "");
    EXPECT_EQ(t.opponent.turns, 0);
    t.match.PlayerStrike(10);  // the void strike's cell is free
    // Both strikes on 10 reached the opponent. A cell counts as struck once it is marked, not when
    // the strike is sent.
    EXPECT_EQ(t.opponent.struck, (std::vector<int>{10, 10}));

    t.match.RestartTurn(Side::Opponent);
    EXPECT_EQ(t.view.turnLine, "theirs");
    EXPECT_FALSE(PlayersTurn(t.match));
    t.match.PlayerStrike(11);
    EXPECT_EQ(t.opponent.struck.size(), 2u);
}

// Passing hands the turn to the opponent without a strike by the player, and the opponent is asked
// for its strike in the same call.
TEST(MatchTurn, PassPlayerTurnOnlyOnThePlayersTurn) {
    Table t(kOneHead);
    t.match.PassPlayerTurn();  // no round
    EXPECT_EQ(t.opponent.turns, 0);
    t.match.StartRound();
    // The first pass is met by a strike at once, so the turn returns; the second finds an empty
    // entry, so the turn stays with the opponent.
    t.opponent.strikes = {kFree7, std::nullopt};
    t.match.PassPlayerTurn();
    EXPECT_EQ(t.opponent.turns, 1);
    EXPECT_EQ(t.view.own[kFree7], CellMark::Missed);
    EXPECT_TRUE(PlayersTurn(t.match));
    t.match.PassPlayerTurn();  // its strike comes later
    EXPECT_EQ(t.opponent.turns, 2);
    EXPECT_EQ(t.match.Turn(), Side::Opponent);
    t.match.PassPlayerTurn();  // not the player's to pass
    EXPECT_EQ(t.opponent.turns, 2);
}

// Both calls can break off a running round and reset the grids, the lines and the placement lock,
// and both tell the opponent. They differ only in what happens to the score.
TEST(MatchRounds, PrepareNewRoundKeepsTheScoreAndNewMatchClearsIt) {
    Table t(kReported);
    t.match.StartRound();
    t.match.PlayerStrike(10);
    // The strike on 10 is still out here. The report covers nothing, but the round is won all the
    // same and gives the score that is kept or cleared below.
    t.match.EndRound(true, kNothingCovered);
    ASSERT_EQ(t.view.score, "1:0");
    t.match.StartRound();
    t.match.PlayerStrike(10);
    t.match.AnswerArrived(StrikeResult::HeadHit);
    t.match.OpponentStrike(kWing9);
    ASSERT_FALSE(t.match.MoveOwnAircraft(1, PlacementAction::MoveLeft));

    // The order matters: PrepareNewRound runs first, while there is a 1:0 to keep, and NewMatch
    // then clears it.
    for (bool newMatch : {false, true}) {
        SCOPED_TRACE(newMatch ? "NewMatch" : "PrepareNewRound");
        const int newRounds = t.opponent.newRounds;
        newMatch ? t.match.NewMatch() : t.match.PrepareNewRound();
        EXPECT_EQ(t.view.score, newMatch ? "0:0" : "1:0");
        EXPECT_EQ(t.match.Score().PlayerWins(), newMatch ? 0 : 1);
        EXPECT_EQ(t.opponent.newRounds, newRounds + 1);
        EXPECT_FALSE(t.match.Running());
        EXPECT_FALSE(t.match.PlacementLocked());
        EXPECT_FALSE(t.match.OutstandingStrike());
        EXPECT_EQ(t.view.Count(t.view.target, CellMark::Unmarked, kGrid9), 81);
        // Two aircraft of ten cells each. The heads carry the aircraft's number as caption, 1 on
        // cell 76 and 2 on cell 31.
        EXPECT_EQ(t.view.Count(t.view.own, CellMark::Intact, kGrid9), 20);
        EXPECT_EQ(t.view.captions[kHead9a], 1);
        EXPECT_EQ(t.view.captions[kHead9b], 2);
        EXPECT_EQ(t.view.roundLine, "第 0 回合");
        EXPECT_EQ(t.view.status, "");
        EXPECT_EQ(t.view.turnLine, "");
        EXPECT_EQ(t.match.Own().HeadsStruck() + t.match.Target().HeadsStruck(), 0);
    }
}

// The lock begins when the opponent accepts the start, not when the round begins, and lasts until
// the next round is prepared.
TEST(MatchPlacement, LockedFromTheStartUntilTheNextRound) {
    // The default aircraft one row lower. Row 4 is the lowest a nose-up head can have, since the
    // tail then stands in row 1.
    const Aircraft moved{4, 4, Orientation::NoseUp};
    Table t(kOneHead);
    EXPECT_FALSE(t.match.PlaceOwnLayout({{1, 1, Orientation::NoseUp}})) << "off the grid";
    EXPECT_FALSE(t.match.PlaceOwnLayout({moved, moved})) << "one aircraft on 7x7";
    EXPECT_TRUE(t.match.MoveOwnAircraft(1, PlacementAction::MoveDown));
    // The move started from the default place, so the two refused layouts above left the aircraft
    // where it was.
    EXPECT_EQ(t.match.Own().OwnAircraft(1), moved);
    // Back to the default, so that the comparison after the refused calls can tell whether one of
    // them moved it.
    EXPECT_TRUE(t.match.PlaceOwnLayout({DefaultOwnAircraft}));

    t.opponent.startAnswer = {true, std::nullopt};
    t.match.StartRound();  // accepted, the round not yet running
    EXPECT_FALSE(t.match.MoveOwnAircraft(1, PlacementAction::MoveDown));
    EXPECT_FALSE(t.match.PlaceOwnLayout({moved}));
    t.match.BeginRound(Side::Player);
    EXPECT_FALSE(t.match.MoveOwnAircraft(1, PlacementAction::MoveDown));
    EXPECT_FALSE(t.match.PlaceOwnLayout({moved}));
    EXPECT_EQ(t.match.Own().OwnAircraft(1), DefaultOwnAircraft);

    // The head hit wins the round. The unscripted box answers OK and the next round is prepared
    // before PlayerStrike returns, which lifts the lock.
    t.opponent.answers.push_back(StrikeResult::HeadHit);
    t.match.PlayerStrike(3);
    EXPECT_TRUE(t.match.MoveOwnAircraft(1, PlacementAction::MoveDown)) << "free again in the next round";
}

}  // namespace
}  // namespace kestrova

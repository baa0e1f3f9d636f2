#pragma once
// The match of every game: both grids, the score, the rounds, whose turn it
// is, the placement lock, the reveal and the round-end boxes. It asks its
// opponent for what it needs and paints through its view.
//
// A box waits for its answer inside the call that opened it; meanwhile the
// player's events change nothing, while what the opponent reports is still
// taken (it may arrive at any moment).
#include "GameView.h"
#include "MatchRules.h"
#include "MatchScore.h"
#include "Opponent.h"
#include "OwnGrid.h"
#include "TargetGrid.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace kestrova {

class Match {
public:
    Match(GameView& view, const MatchRules& rules);
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    void SetOpponent(Opponent* opponent) { opponent_ = opponent; }

    // The player's events, as the screen forwards them.
    void StartRound();
    void PlayerStrike(int cell);
    // True when the aircraft moved.
    bool MoveOwnAircraft(int aircraft, PlacementAction action);
    // Any legal layout, between rounds (tools and tests place directly).
    bool PlaceOwnLayout(std::initializer_list<Aircraft> layout);
    // For tools that measure the computer alone: the player lets its turn go.
    void PassPlayerTurn();

    // The score back to 0 : 0 and a new round.
    void NewMatch();
    // Clean grids, the default layout, the round line at 0; the score stays.
    void PrepareNewRound();
    // A box with OK, unless a box is open already.
    void Tell(const std::string& text);

    // What the opponent reports.
    void BeginRound(Side firstStriker);
    // A new connection: this side strikes next; a strike still unanswered is void.
    void RestartTurn(Side side);
    // The answer to the player's strike that is out.
    void AnswerArrived(StrikeResult result);
    void OpponentStrike(int cell);
    // The end of the round, and where the opponent's aircraft stood (null:
    // nothing is revealed). The winner counts it here; the loser counted it
    // when its last head was struck.
    void EndRound(bool playerWon, const std::function<bool(int cell)>& covered);
    // The round stops on this side with no box and no new round; what is
    // known of the opponent's aircraft is shown.
    void AbandonRound(const std::function<bool(int cell)>& covered);

    bool Ended() const { return ended_; }
    // The round is decided on this side and the next one not yet prepared:
    // no round begins meanwhile (the loser may still wait for the report).
    bool RoundDecided() const { return roundDecided_; }
    bool Running() const { return running_; }
    bool Asking() const { return asking_; }
    bool PlacementLocked() const { return placementLocked_; }
    Side Turn() const { return turn_; }
    // The player's strike awaiting its answer.
    std::optional<int> OutstandingStrike() const { return outstanding_; }
    int RoundLineCount() const { return roundLine_; }
    const MatchScore& Score() const { return score_; }
    std::string ScoreText() const { return score_.Text(rules_.scoreSeparator, rules_.playerFirstInScore); }
    static std::string RoundLineText(int count);
    const MatchRules& Rules() const { return rules_; }
    const OwnGrid& Own() const { return own_; }
    const TargetGrid& Target() const { return target_; }

private:
    Answer Ask(const std::string& text, bool withCancel);
    void PassTurn(Side side);
    void OpponentTurn();
    void ResolveOpponentStrike(int cell);
    void CountRoundLine();
    // The round is decided on this side: it is counted; unless the opponent
    // ends rounds, the opponent's aircraft are shown and the box is asked.
    void FinishRound(bool playerWon);
    // The round-end box or the match question, then a new round.
    void CloseRound(bool playerWon);
    void ShowScore() { view_.ShowScore(ScoreText()); }
    // The screen hears of every change of the lock.
    void LockPlacement(bool locked);
    void ShowStatus(const char* text);

    GameView& view_;
    const MatchRules rules_;
    Opponent* opponent_ = nullptr;
    OwnGrid own_;
    TargetGrid target_;
    MatchScore score_;
    std::int16_t roundLine_ = 0;
    Side turn_ = Side::Player;
    std::optional<int> outstanding_;
    std::optional<int> lastStrike_;
    bool running_ = false;
    bool roundDecided_ = false;
    bool placementLocked_ = false;
    bool asking_ = false;
    bool ended_ = false;
};

}  // namespace kestrova

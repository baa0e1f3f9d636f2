#pragma once
// The round and the match of a two-aircraft game, whoever the opponent is:
// both grids, the score, the round line, the placement lock, the reveal and
// the round-end boxes. The opponent decides when a round starts, whose turn
// it is and what a strike gave, and calls the steps below.
#include "MatchView.h"
#include "Opponent.h"
#include "OwnGrid.h"
#include "TargetGrid.h"

#include "MatchScore.h"
#include "RoundEnd.h"

#include <functional>
#include <string>

namespace kestrova {

struct MatchRules {
    RoundEndTexts roundEnd;
    const char* scoreSeparator;
    bool playerFirstInScore;
    // Shown in a box when the player strikes a cell struck before; null: ignored.
    const char* struckBefore;
    StruckCellRule struckCell;
};

class TwoAircraftMatch {
public:
    TwoAircraftMatch(MatchView& view, const MatchRules& rules);
    TwoAircraftMatch(const TwoAircraftMatch&) = delete;
    TwoAircraftMatch& operator=(const TwoAircraftMatch&) = delete;

    void SetOpponent(Opponent* opponent) { opponent_ = opponent; }

    // What the screen forwards.
    void StartRound();
    void PlayerStrike(int cell);
    void MoveOwnAircraft(int aircraft, PlacementAction action);

    // Clean grids, the default layout, "第 0 回合"; the score stays.
    void PrepareNewRound();

    // Steps for the opponent.
    // Marks an answered strike of the player's; true when it struck the second head.
    bool ApplyAnswer(int cell, StrikeResult result);
    // Decides and marks a strike on the own grid.
    IncomingStrike ResolveIncomingStrike(int cell);
    void CountTurn();
    void CountRound(bool playerWon);
    void RevealOpponent(const std::function<bool(int cell)>& covered);
    // The round-end box or the match question, then a new round. False when
    // the player chose to end the program: the match then takes no more input.
    bool CloseRound(bool playerWon);
    // Score, reveal and boxes at once, as when the opponent's heads are known.
    bool FinishRound(bool playerWon, const std::function<bool(int cell)>& covered);
    void ResetScore();
    // Shows Ask's text in a box with OK.
    void Tell(const std::string& text) { view_.Ask(text, false); }

    bool Ended() const { return ended_; }
    int TurnCounter() const { return turnCounter_; }
    const MatchScore& Score() const { return score_; }
    std::string ScoreText() const { return score_.Text(rules_.scoreSeparator, rules_.playerFirstInScore); }
    static std::string TurnText(int turnCounter);

    OwnGrid& Own() { return own_; }
    const OwnGrid& Own() const { return own_; }
    TargetGrid& Target() { return target_; }
    const TargetGrid& Target() const { return target_; }
    MatchView& View() { return view_; }

private:
    void ShowScore() { view_.ShowScore(ScoreText()); }

    MatchView& view_;
    const MatchRules rules_;
    Opponent* opponent_ = nullptr;
    OwnGrid own_;
    TargetGrid target_;
    MatchScore score_;
    std::int16_t turnCounter_ = 0;
    bool ended_ = false;
};

}  // namespace kestrova

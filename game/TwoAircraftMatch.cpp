/*
 * Joins the two grids, the score and the view into rounds, with the opponent as a plain pointer
 * that may be null. Input from the screen is checked here and passed to opponent_, which drives
 * the rest through the step methods, ending with CloseRound or FinishRound. Once the closing box
 * is declined, ended_ stays set and strikes, moves and round starts do nothing.
 */
#include "TwoAircraftMatch.h"

namespace kestrova {

TwoAircraftMatch::TwoAircraftMatch(MatchView& view, const MatchRules& rules) : view_(view), rules_(rules) {
    own_.SetView(&view_);
    target_.SetView(&view_);
}

std::string TwoAircraftMatch::TurnText(int turnCounter) { return "第 " + std::to_string(turnCounter) + " 回合"; }

void TwoAircraftMatch::StartRound() {
    if (!ended_ && opponent_) opponent_->Start();
}

void TwoAircraftMatch::PlayerStrike(int cell) {
    // The order matters: opponent_ is tested for null before PlayerMayStrike is called on it.
    if (ended_ || !opponent_ || !IsCell(cell) || !opponent_->PlayerMayStrike()) return;
    // A cell struck before is settled here and does not reach the opponent.
    if (target_.TargetAlreadyStruck(cell)) {
        if (rules_.struckBefore) Tell(rules_.struckBefore);
        return;
    }
    opponent_->Strike(cell);
}

void TwoAircraftMatch::MoveOwnAircraft(int aircraft, PlacementAction action) {
    if (ended_ || (opponent_ && opponent_->PlacementLocked())) return;
    own_.MoveOwnAircraft(aircraft, action);
}

void TwoAircraftMatch::PrepareNewRound() {
    if (opponent_) opponent_->NewRound();
    target_.ResetHeadsStruck();
    own_.ResetHeadsStruck();
    turnCounter_ = 0;
    view_.ShowTurnLabel(TurnText(turnCounter_));
    own_.Clear();
    target_.Clear();
    own_.PlaceDefaultLayout();
}

bool TwoAircraftMatch::ApplyAnswer(int cell, StrikeResult result) { return target_.RecordOutgoingStrike(cell, result); }

IncomingStrike TwoAircraftMatch::ResolveIncomingStrike(int cell) {
    return own_.ResolveIncomingStrike(cell, rules_.struckCell);
}

void TwoAircraftMatch::CountTurn() {
    ++turnCounter_;
    view_.ShowTurnLabel(TurnText(turnCounter_));
}

void TwoAircraftMatch::CountRound(bool playerWon) {
    score_.CountRound(playerWon);
    ShowScore();
}

void TwoAircraftMatch::RevealOpponent(const std::function<bool(int cell)>& covered) {
    target_.RevealHiddenAircraft(covered);
}

bool TwoAircraftMatch::CloseRound(bool playerWon) {
    if (ended_) return false;
    // A false answer sets ended_ and skips the new round, so the final grids stay as they are.
    if (!AskRoundEnd(view_, score_, playerWon, rules_.roundEnd, rules_.scoreSeparator, rules_.playerFirstInScore)) {
        ended_ = true;
        return false;
    }
    PrepareNewRound();
    return true;
}

bool TwoAircraftMatch::FinishRound(bool playerWon, const std::function<bool(int cell)>& covered) {
    // The win is counted before CloseRound, because score_ as it then stands is what AskRoundEnd
    // gets; the reveal comes before the box so the player sees it while answering.
    CountRound(playerWon);
    RevealOpponent(covered);
    return CloseRound(playerWon);
}

void TwoAircraftMatch::ResetScore() {
    score_.Reset();
    ShowScore();
}

}  // namespace kestrova

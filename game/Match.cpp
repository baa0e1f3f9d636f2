/*
 * Runs a match as a set of guarded events: the player's presses and the opponent's reports enter
 * through public methods that first check the state flags, then change grids, score and turn, and
 * paint through the view. A strike travels from PlayerStrike to AnswerArrived to OpponentTurn and
 * back to the player, each leg finishing at once or waiting for a later report. A decided round
 * goes through FinishRound or EndRound into CloseRound, which asks the box and prepares the next
 * round.
 */
#include "Match.h"

#include <utility>

namespace kestrova {

Match::Match(GameView& view, const MatchRules& rules)
    : view_(view),
      rules_(rules),
      own_(rules.board),
      target_(rules.board.geometry, rules.board.aircraftCount) {
    own_.SetView(&view_);
    target_.SetView(&view_);
}

std::string Match::RoundLineText(int count) { return "第 " + std::to_string(count) + " 回合"; }

// Boxes can nest, because an opponent's report is taken while one is open. Restoring the former
// value instead of writing false keeps asking_ true until the outermost box is answered.
Answer Match::Ask(const std::string& text, bool withCancel) {
    const bool wasAsking = std::exchange(asking_, true);
    const Answer answer = view_.Ask(text, withCancel);
    asking_ = wasAsking;
    return answer;
}

void Match::Tell(const std::string& text) {
    if (!ended_ && !asking_) Ask(text, false);
}

void Match::ShowStatus(const char* text) {
    if (text) view_.ShowStatus(text);
}

void Match::LockPlacement(bool locked) {
    if (std::exchange(placementLocked_, locked) != locked) view_.ShowLocked(locked);
}

void Match::StartRound() {
    if (ended_ || asking_ || running_ || roundDecided_ || !opponent_) return;
    const StartAnswer answer = opponent_->Start();
    // An accepted start without a first striker locks the placement but leaves running_ false; the
    // round then waits for the opponent to call BeginRound.
    if (answer.accepted) LockPlacement(true);
    if (answer.firstStriker) BeginRound(*answer.firstStriker);
}

void Match::BeginRound(Side firstStriker) {
    if (ended_ || running_ || roundDecided_ || !opponent_) return;
    running_ = true;
    LockPlacement(true);
    outstanding_.reset();
    if (firstStriker == Side::Opponent) OpponentTurn();
    else PassTurn(Side::Player);
}

// turn_ changes even when no round runs; only the line on the screen depends on running_ and on
// the game having turn texts.
void Match::PassTurn(Side side) {
    turn_ = side;
    if (running_ && rules_.turnLine.player)
        view_.ShowTurnLine(side == Side::Player ? rules_.turnLine.player : rules_.turnLine.opponent);
}

void Match::RestartTurn(Side side) {
    outstanding_.reset();
    PassTurn(side);
}

void Match::PlayerStrike(int cell) {
    if (ended_ || asking_ || !opponent_ || !rules_.board.geometry.IsCell(cell)) return;
    if (!running_) {
        if (rules_.startFirst) Tell(rules_.startFirst);
        return;
    }
    if (turn_ != Side::Player) return;
    if (target_.TargetAlreadyStruck(cell)) {
        if (rules_.struckBefore) Tell(rules_.struckBefore);
        return;
    }
    lastStrike_ = cell;
    // Set before the opponent is asked, because AnswerArrived drops any result that has no
    // outstanding strike.
    outstanding_ = cell;
    const std::optional<StrikeResult> result = opponent_->AnswerStrike(cell);
    // The turn passes before the result is known, so while an answer is awaited a second strike
    // stops at the turn check above.
    PassTurn(Side::Opponent);
    if (rules_.countsPlayerStrikes) CountRoundLine();
    if (result) AnswerArrived(*result);
}

void Match::AnswerArrived(StrikeResult result) {
    if (ended_ || !running_ || !outstanding_) return;
    // Emptied as it is read, so a repeated answer to the same strike finds nothing outstanding and
    // is ignored.
    const int cell = *std::exchange(outstanding_, std::nullopt);
    const bool lastHead = target_.RecordOutgoingStrike(cell, result);
    if (result == StrikeResult::HeadHit) ShowStatus(rules_.headHits.playerHitOne);
    // Where the opponent ends rounds, even the last head falls through to OpponentTurn, and the
    // round stays running until EndRound.
    if (lastHead && !rules_.opponentEndsRounds) {
        FinishRound(true);
        return;  // the player starts the next round
    }
    OpponentTurn();
}

// The round line counts when the turn begins, before a strike is known. If the player's strikes
// count as well, one exchange moves the line by two.
void Match::OpponentTurn() {
    PassTurn(Side::Opponent);
    if (opponent_->CountsItsStrikes()) CountRoundLine();
    if (const std::optional<int> cell = opponent_->ChooseStrike(own_)) ResolveOpponentStrike(*cell);
}

void Match::OpponentStrike(int cell) {
    // Once the round is decided on this side, a strike is neither resolved nor answered.
    if (ended_ || !running_ || !opponent_) return;
    ResolveOpponentStrike(cell);
}

void Match::ResolveOpponentStrike(int cell) {
    const StrikeOutcome outcome = own_.ResolveIncomingStrike(cell, rules_.struckCell);
    // The opponent learns the outcome before FinishRound, which may open the box and already call
    // its NewRound.
    opponent_->StrikeResolved(cell, outcome);
    if (outcome.roundLost) {
        FinishRound(false);
        return;
    }
    if (outcome.result == StrikeResult::HeadHit) ShowStatus(rules_.headHits.opponentHitOne);
    PassTurn(Side::Player);
}

void Match::PassPlayerTurn() {
    if (ended_ || asking_ || !running_ || turn_ != Side::Player || !opponent_) return;
    OpponentTurn();
}

void Match::CountRoundLine() {
    ++roundLine_;
    view_.ShowRoundLine(RoundLineText(roundLine_));
}

void Match::FinishRound(bool playerWon) {
    // Cleared before any box opens, so strikes that arrive while it waits are dropped by
    // OpponentStrike.
    running_ = false;
    roundDecided_ = true;
    outstanding_.reset();
    const bool matchWon = score_.CountRound(playerWon);
    if (matchWon || rules_.scoreShown == ScoreShown::AtOnce) ShowScore();
    // roundDecided_ stays true on this path, which keeps BeginRound from starting a round until
    // EndRound has led to PrepareNewRound.
    if (rules_.opponentEndsRounds) return;  // the reveal and the box follow its report
    target_.RevealHiddenAircraft([this](int cell) { return opponent_->Covers(cell); });
    CloseRound(playerWon);
}

void Match::EndRound(bool playerWon, const std::function<bool(int cell)>& covered) {
    if (ended_) return;
    running_ = false;
    roundDecided_ = true;
    outstanding_.reset();
    target_.RevealHiddenAircraft(covered);
    if (playerWon) {
        score_.CountRound(true);
        ShowScore();
        // outstanding_ is already empty once the strike was answered, so the cell of the last head
        // comes from lastStrike_, which lasts until the next round is prepared.
        if (lastStrike_) target_.MarkReportedLastHead(*lastStrike_);
    }
    ShowStatus(playerWon ? rules_.headHits.playerHitLast : rules_.headHits.opponentHitLast);
    CloseRound(playerWon);
}

void Match::AbandonRound(const std::function<bool(int cell)>& covered) {
    // No next round is prepared; both sides may start one on these grids.
    running_ = false;
    // Lets StartRound and BeginRound work again without PrepareNewRound; the score is not touched.
    roundDecided_ = false;
    LockPlacement(false);
    outstanding_.reset();
    target_.RevealHiddenAircraft(covered);
}

void Match::CloseRound(bool playerWon) {
    const RoundEndBox box = RoundEndBoxFor(score_, playerWon, rules_.roundEnd);
    const Answer answer = Ask(box.text, box.matchQuestion);
    // A report taken while this box was open may have run its own CloseRound and ended the
    // program; the view must then be left alone.
    if (ended_) return;
    if (box.matchQuestion) {
        if (answer == Answer::Cancel) {
            // Set before the call, so events arriving during EndProgram already find the match
            // ended.
            ended_ = true;
            view_.EndProgram();
            return;
        }
        score_.Reset();
        ShowScore();
    }
    PrepareNewRound();
}

void Match::NewMatch() {
    if (ended_) return;
    score_.Reset();
    ShowScore();
    PrepareNewRound();
}

void Match::PrepareNewRound() {
    if (ended_) return;
    if (rules_.statusLine) view_.ShowStatus("");
    if (rules_.turnLine.player) view_.ShowTurnLine("");
    roundDecided_ = false;
    if (opponent_) opponent_->NewRound();
    running_ = false;
    LockPlacement(false);
    outstanding_.reset();
    lastStrike_.reset();
    roundLine_ = 0;
    if (rules_.roundLine) view_.ShowRoundLine(RoundLineText(roundLine_));
    if (rules_.scoreShown == ScoreShown::WithNextRound) ShowScore();
    target_.Clear();
    own_.PlaceDefaultLayout();
}

// The lock also covers the time between an accepted start and the first strike, when the grid
// itself would still allow a move.
bool Match::MoveOwnAircraft(int aircraft, PlacementAction action) {
    if (ended_ || asking_ || placementLocked_) return false;
    return own_.MoveOwnAircraft(aircraft, action);
}

bool Match::PlaceOwnLayout(std::initializer_list<Aircraft> layout) {
    if (ended_ || asking_ || placementLocked_) return false;
    return own_.PlaceLayout(layout);
}

}  // namespace kestrova

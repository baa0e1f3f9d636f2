/*
 * Runs the one-aircraft match on 7x7 grids. StartRound hides the computer's aircraft and gives the
 * computer the first strike; after that, each player strike that counts and does not hit the head
 * is followed by one ComputerTurn. A head hit on either side leads to FinishRound, which scores,
 * reveals and asks, then either prepares a new round or ends the program. The flags programEnded_,
 * roundActive_ and computerBusy_ decide which calls are ignored.
 */
#include "SingleAircraftGame.h"

#include "ChooseTarget7.h"
#include "HiddenAircraft7.h"

namespace kestrova::ai {

SingleAircraftGame::SingleAircraftGame(GameView& view, RandomSource& random) : view_(view), random_(random) {
    own_.Marks().SetView(&view_);
    target_.SetView(&view_);
}

void SingleAircraftGame::ShowAll() {
    own_.Marks().ShowAll();
    target_.ShowAll();
    view_.ShowScore(ScoreText());
    view_.ShowLevel(level_);
}

void SingleAircraftGame::StartRound() {
    if (programEnded_ || roundActive_) return;
    // Set before ComputerTurn, which does nothing outside a round.
    roundActive_ = true;
    computerBusy_ = true;
    openingDone_ = false;
    hiddenAircraft_ = PlaceHiddenAircraft(random_);
    candidates_.ResetCandidates();
    computerBusy_ = false;
    ComputerTurn();
}

void SingleAircraftGame::ComputerTurn() {
    if (programEnded_ || !roundActive_) return;
    const std::optional<CellPos> choice = ChooseTarget7(level_, own_.Marks(), candidates_, openingDone_, random_);
    if (choice) {
        targetColumn_ = static_cast<std::int16_t>(choice->column);
        targetRow_ = static_cast<std::int16_t>(choice->row);
        const std::optional<StrikeResult> result = ResolveIncomingStrike(choice->column, choice->row);
        // A head hit runs FinishRound inside the call above, and the player may have declined to
        // go on.
        if (programEnded_) return;
        // Only a miss or body hit narrows the candidates. After a head hit the round is already
        // over, and an empty result means the strike changed nothing.
        if (result == StrikeResult::Miss || result == StrikeResult::BodyHit) {
            candidates_.LearnFromStrike7(choice->column, choice->row, *result);
        }
    }
    computerBusy_ = false;
}

// Judges the computer's strike by the mark on the player's grid: Unmarked is open ground and
// becomes a miss, Intact is an unstruck part of the aircraft. Returns nothing if no round runs,
// the cell is off the grid or it was struck before.
std::optional<StrikeResult> SingleAircraftGame::ResolveIncomingStrike(int column, int row) {
    if (programEnded_ || !roundActive_ || !OnGrid7(column, row)) return std::nullopt;
    const int cell = CellOf7(column, row);
    const CellMark mark = own_.Marks().Mark(cell);
    if (mark == CellMark::Unmarked) {
        own_.Marks().SetMark(cell, CellMark::Missed);
        return StrikeResult::Miss;
    }
    if (mark != CellMark::Intact) return std::nullopt;  // struck before: the turn is spent
    const Aircraft& own = own_.OwnAircraft();
    if (column == own.headColumn && row == own.headRow) {
        view_.PlayCue(StrikeResult::HeadHit);
        // This also puts the player's aircraft back to its default place before returning, so
        // `own` must not be used for this strike afterwards.
        FinishRound(own_.Marks(), cell, false);
        return StrikeResult::HeadHit;
    }
    view_.PlayCue(StrikeResult::BodyHit);
    own_.Marks().SetMark(cell, CellMark::StruckBody);
    return StrikeResult::BodyHit;
}

void SingleAircraftGame::PlayerStrike(int cell) {
    if (programEnded_ || !IsCell7(cell)) return;
    if (!roundActive_) {
        view_.Ask(texts7::kStartFirst, false);
        return;
    }
    // Repeated cells and strikes during the computer's turn are dropped without costing a turn.
    // The last test guards the dereference below.
    if (target_.Mark(cell) != CellMark::Unmarked || computerBusy_ || !hiddenAircraft_) return;
    switch (StrikeResultAt(*hiddenAircraft_, cell)) {
    case StrikeResult::HeadHit:
        view_.PlayCue(StrikeResult::HeadHit);
        FinishRound(target_, cell, true);
        return;  // the round is over: the computer does not strike
    case StrikeResult::BodyHit:
        view_.PlayCue(StrikeResult::BodyHit);
        target_.SetMark(cell, CellMark::StruckBody);
        break;
    case StrikeResult::Miss:
        target_.SetMark(cell, CellMark::Missed);
        break;
    }
    // Blocks further player strikes until ComputerTurn clears the flag at its end.
    computerBusy_ = true;
    ComputerTurn();
}

void SingleAircraftGame::FinishRound(MarkGrid7& struckGrid, int cell, bool playerWon) {
    // At the match's end the final score stands while the question is open;
    // otherwise the score moves only once the round's message is answered.
    if (score_.CountRound(playerWon)) view_.ShowScore(ScoreText());
    struckGrid.SetMark(cell, CellMark::StruckHead);
    // The reveal happens whoever won, and must precede PrepareNewRound, which discards the hidden
    // aircraft and clears this grid.
    if (hiddenAircraft_) RevealHiddenAircraft(*hiddenAircraft_, target_);
    // A false answer ends the program for good: every later strike, level change or placement
    // returns early.
    if (!AskRoundEnd(view_, score_, playerWon, texts7::kRoundEnd, texts7::kScoreSeparator)) {
        programEnded_ = true;
        return;
    }
    PrepareNewRound();
}

void SingleAircraftGame::PrepareNewRound() {
    if (programEnded_) return;
    computerBusy_ = true;
    openingDone_ = false;
    hiddenAircraft_.reset();
    // A round that did not end the match has its new score shown here, after the player has
    // answered the message.
    view_.ShowScore(ScoreText());
    roundActive_ = false;
    target_.Clear();
    own_.SetOwnAircraft(DefaultOwnAircraft);  // redraws the own grid
}

// Accepted only between rounds. Even choosing the current level again resets the score and both
// grids.
void SingleAircraftGame::SetLevel(Level level) {
    if (programEnded_) return;
    if (roundActive_) {
        view_.ShowLevel(level_);  // the check marks stay where they were
        return;
    }
    level_ = level;
    view_.ShowLevel(level_);
    score_.Reset();
    PrepareNewRound();
}

// The aircraft stays put during a round, since strikes are judged by its marks and head cell.
void SingleAircraftGame::MoveOwnAircraft(PlacementAction action) {
    if (programEnded_ || roundActive_) return;
    own_.ShiftOwnAircraft(action);
}

bool SingleAircraftGame::PlaceOwnAircraft(const Aircraft& a) {
    if (programEnded_ || roundActive_) return false;
    return own_.SetOwnAircraft(a);
}

}  // namespace kestrova::ai

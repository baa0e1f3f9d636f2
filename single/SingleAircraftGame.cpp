/*
 * Runs the match between player and computer and tells the view what changed. StartRound hides the
 * computer's aircraft and lets the computer strike first; after that each accepted PlayerStrike
 * that does not end the round is answered by one ComputerTurn. A head hit by either side goes to
 * FinishRound, which shows a message and then ends the program or calls PrepareNewRound. The flags
 * roundActive_, computerBusy_ and programEnded_ guard the moves, so placement and level change
 * only between rounds.
 */
#include "SingleAircraftGame.h"

#include "ChooseTarget7.h"
#include "HiddenAircraft7.h"

namespace kestrova {

SingleAircraftGame::SingleAircraftGame(SingleAircraftView& view, RandomSource& random)
    : view_(view), random_(random) {
    // Listeners hear changes only, so marks already in place reach the view through ShowAll.
    own_.Marks().SetListener([this](int cell, CellMark mark) { view_.ShowOwnMark(cell, mark); });
    target_.SetListener([this](int cell, CellMark mark) { view_.ShowTargetMark(cell, mark); });
}

void SingleAircraftGame::ShowAll() {
    for (int n = 1; n <= kCells7; ++n) {
        view_.ShowOwnMark(n, own_.Marks().Mark(n));
        view_.ShowTargetMark(n, target_.Mark(n));
    }
    view_.ShowScore(ScoreText());
    view_.ShowLevel(level_);
}

std::string SingleAircraftGame::ScoreText() const {
    // The computer comes first: "3  :  5" means three rounds for the computer and five for the
    // player.
    return std::to_string(computerRoundWins_) + "  :  " + std::to_string(playerRoundWins_);
}

void SingleAircraftGame::StartRound() {
    if (programEnded_ || roundActive_) return;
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
        // A lost match can end the program inside the strike, when the user answers Cancel.
        if (programEnded_) return;
        // A head hit is not learned from, because FinishRound has already reset the grids for the
        // next round.
        if (result == StrikeResult::Miss || result == StrikeResult::BodyHit) {
            candidates_.LearnFromStrike7(choice->column, choice->row, *result);
        }
    }
    computerBusy_ = false;
}

// The own mark tells what was hit: Unmarked is a miss, Intact a part of the aircraft. With the
// default aircraft, column 4, row 5 is cell 7 * 4 + 4 = 32, the head. A cell struck before or off
// the grid gives no result.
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
        view_.PlayHeadHitCue();
        ++computerRoundWins_;
        FinishRound(own_.Marks(), cell, computerRoundWins_ >= kMatchWins, texts7::kComputerWonRound,
                    texts7::kComputerWonMatch);
        return StrikeResult::HeadHit;
    }
    view_.PlayBodyHitCue();
    own_.Marks().SetMark(cell, CellMark::StruckBody);
    return StrikeResult::BodyHit;
}

void SingleAircraftGame::PlayerStrike(int cell) {
    if (programEnded_ || !IsCell7(cell)) return;
    if (!roundActive_) {
        view_.ShowMessage(texts7::kStartFirst, false);
        return;
    }
    // A cell already marked costs the player nothing, as the return comes before the computer's
    // turn.
    if (target_.Mark(cell) != CellMark::Unmarked || computerBusy_ || !hiddenAircraft_) return;
    switch (StrikeResultAt(*hiddenAircraft_, cell)) {
    case StrikeResult::HeadHit:
        view_.PlayHeadHitCue();
        ++playerRoundWins_;
        FinishRound(target_, cell, playerRoundWins_ >= kMatchWins, texts7::kPlayerWonRound,
                    texts7::kPlayerWonMatch);
        return;  // the round is over: the computer does not strike
    case StrikeResult::BodyHit:
        view_.PlayBodyHitCue();
        target_.SetMark(cell, CellMark::StruckBody);
        break;
    case StrikeResult::Miss:
        target_.SetMark(cell, CellMark::Missed);
        break;
    }
    // Refuses any strike that arrives before ComputerTurn has finished.
    computerBusy_ = true;
    ComputerTurn();
}

// Callers raise the winner's count first, so matchOver and ScoreText already include this hit.
void SingleAircraftGame::FinishRound(MarkGrid7& struckGrid, int cell, bool matchOver, const char* roundText,
                                     const char* matchText) {
    // At the match's end the final score stands while the question is open;
    // otherwise the score moves only once the round's message is answered.
    if (matchOver) view_.ShowScore(ScoreText());
    struckGrid.SetMark(cell, CellMark::StruckHead);
    if (hiddenAircraft_) RevealHiddenAircraft(*hiddenAircraft_, target_);
    if (matchOver) {
        if (view_.ShowMessage(matchText, true) == MessageAnswer::Cancel) {
            EndProgram();
            return;
        }
        // Cleared before PrepareNewRound, which shows the score.
        computerRoundWins_ = 0;
        playerRoundWins_ = 0;
    } else {
        view_.ShowMessage(roundText, false);
    }
    PrepareNewRound();
}

void SingleAircraftGame::PrepareNewRound() {
    if (programEnded_) return;
    computerBusy_ = true;
    openingDone_ = false;
    hiddenAircraft_.reset();
    view_.ShowScore(ScoreText());
    roundActive_ = false;
    target_.Clear();
    // The player's own placement is not kept: each new round starts from the default one.
    own_.SetOwnAircraft(DefaultOwnAircraft);  // redraws the own grid
}

// Between rounds this starts the match again from zero, even when the chosen level is the current
// one.
void SingleAircraftGame::SetLevel(Level level) {
    if (programEnded_) return;
    if (roundActive_) {
        view_.ShowLevel(level_);  // the check marks stay where they were
        return;
    }
    level_ = level;
    view_.ShowLevel(level_);
    computerRoundWins_ = 0;
    playerRoundWins_ = 0;
    PrepareNewRound();
}

void SingleAircraftGame::ShiftOwnAircraft(ShiftAction action) {
    if (programEnded_ || roundActive_) return;
    own_.ShiftOwnAircraft(action);
}

void SingleAircraftGame::TurnOwnAircraft() {
    if (programEnded_ || roundActive_) return;
    own_.TurnOwnAircraft();
}

bool SingleAircraftGame::PlaceOwnAircraft(const Aircraft& a) {
    if (programEnded_ || roundActive_) return false;
    return own_.SetOwnAircraft(a);
}

void SingleAircraftGame::EndProgram() {
    // Set before the view is told, so moves that come back from it are refused.
    programEnded_ = true;
    view_.EndProgram();
}

}  // namespace kestrova

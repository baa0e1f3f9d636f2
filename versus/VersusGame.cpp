/*
 * Runs the match as a strict alternation of strikes. Starting a round sets up the computer's side
 * and makes its first strike; after that each accepted player strike leads straight into the
 * computer's reply, unless it wins the round. Three flags gate the calls: ended_ blocks them for
 * good, roundActive_ separates play from setup, and playerToMove_ says whose strike is due. A
 * finished round is scored, revealed and announced before the grids are cleared for the next.
 */
#include "VersusGame.h"

namespace kestrova::versus {

using board9::CellOf;
using board9::ColumnOf;
using board9::RowOf;

VersusGame::VersusGame(VersusView& view, RandomSource& rng)
    : view_(view), rng_(rng), computer_(std::make_unique<ComputerOpponent>()) {
    own_.SetView(&view_);
    target_.SetView(&view_);
}

std::string VersusGame::TurnText(int turnCounter) {
    return "第 " + std::to_string(turnCounter) + " 回合";
}

std::string VersusGame::ScoreText(int computerWins, int playerWins) {
    return std::to_string(computerWins) + "   ：   " + std::to_string(playerWins);
}

void VersusGame::Load() {
    PrepareNewRound();
    level_ = Level::High;
    view_.ShowLevel(level_);
}

// Leaves the win totals alone, so a match carries over from round to round; callers that begin a
// new match zero them first.
void VersusGame::PrepareNewRound() {
    roundActive_ = false;
    target_.ResetHeadsStruck();
    own_.ResetHeadsStruck();
    turnCounter_ = 0;
    view_.ShowTurnLabel(TurnText(turnCounter_));
    computer_->Candidates().ForgetLiveLayouts();
    own_.Clear();
    target_.Clear();
    own_.PlaceDefaultLayout();
}

void VersusGame::StartRound() {
    if (ended_ || roundActive_) return;
    computer_->SetUpComputerRound(rng_);
    // Both flags must be set before ComputerTurn, which otherwise returns without striking.
    roundActive_ = true;
    playerToMove_ = false;
    ComputerTurn();
}

void VersusGame::ComputerTurn() {
    if (ended_ || playerToMove_ || !roundActive_) return;
    // On the other levels the counter stays at the 0 set by PrepareNewRound.
    if (level_ == Level::High) {
        ++turnCounter_;
        view_.ShowTurnLabel(TurnText(turnCounter_));
    }
    computer_->ChooseComputerTarget(level_, own_, rng_);
    const TargetChooser& chooser = computer_->Chooser();
    const int column = chooser.TargetColumn(), row = chooser.TargetRow();
    const board9::IncomingStrike strike =
        board9::OffGrid(column, row) ? board9::IncomingStrike{}
                                     : own_.ResolveIncomingStrike(CellOf(column, row));
    if (strike.roundLost) {
        // False means the program is ending. After true the code falls through and sets
        // playerToMove_ with no round running; PlayerStrike still refuses because roundActive_ is
        // false, and StartRound resets the flag.
        if (!FinishRound(false)) return;
    } else if (strike.result) {
        // A strike that changed nothing teaches nothing: learning a hit again
        // on a struck cell would rule out every layout.
        computer_->LearnFromComputerStrike(column, row, *strike.result);
    }
    playerToMove_ = true;
}

void VersusGame::PlayerStrike(int cell) {
    if (ended_ || !roundActive_ || !playerToMove_) return;
    if (target_.TargetAlreadyStruck(cell)) return;  // also every cell off the grid
    const StrikeResult result = computer_->Hidden().HiddenResultAt(ColumnOf(cell), RowOf(cell));
    if (target_.RecordOutgoingStrike(cell, result)) {
        FinishRound(true);
        return;  // the player starts the next round
    }
    playerToMove_ = false;
    ComputerTurn();
}

// Returns false only when the player cancels after a decided match; otherwise the next round is
// already prepared on return.
bool VersusGame::FinishRound(bool playerWon) {
    std::int16_t& wins = playerWon ? playerRoundWins_ : computerRoundWins_;
    ++wins;
    UpdateScoreLabel();
    const HiddenAircraft& hidden = computer_->Hidden();
    // Must come before the message box, so the aircraft show while it waits, and before
    // PrepareNewRound clears the target grid.
    target_.RevealHiddenAircraft([&hidden](int c) { return hidden.IsComputerAircraftCell(c); });
    if (wins >= kWinsForMatch) {
        const BoxAnswer answer =
            view_.ShowMessage(playerWon ? "你赢了！是否再来？" : "计算机赢了！是否再来？", true);
        if (answer == BoxAnswer::Cancel) {
            ended_ = true;
            view_.EndProgram();
            return false;
        }
        computerRoundWins_ = 0;
        playerRoundWins_ = 0;
        UpdateScoreLabel();
    } else {
        view_.ShowMessage(playerWon ? "本局你获胜" : "本局计算机获胜", false);
    }
    PrepareNewRound();
    return true;
}

void VersusGame::UpdateScoreLabel() {
    view_.ShowScoreLabel(ScoreText(computerRoundWins_, playerRoundWins_));
}

// Refused during a round, since it discards the score and both grids.
void VersusGame::ChooseLevel(Level level) {
    if (ended_ || roundActive_) return;
    level_ = level;
    view_.ShowLevel(level_);
    computerRoundWins_ = 0;
    playerRoundWins_ = 0;
    UpdateScoreLabel();
    PrepareNewRound();
}

void VersusGame::MoveOwnAircraft(int aircraft, board9::PlacementAction action) {
    if (ended_ || roundActive_) return;
    own_.MoveOwnAircraft(aircraft, action);
}

// Checks only ended_, so it also answers in the middle of a round.
void VersusGame::DumpHiddenLayout() {
    if (ended_) return;
    view_.ShowMessage(computer_->Hidden().HiddenLayoutText(), false);
}

}  // namespace kestrova::versus

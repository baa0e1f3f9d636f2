#include "ComputerOpponent9.h"

#include "game/TwoAircraftMatch.h"

namespace kestrova::ai {

void ComputerOpponent::SetUpComputerRound(RandomSource& rng) {
    // The candidate layers are listed afresh below and written out only if
    // read, so only the hidden layer needs clearing.
    candidates_.Reset();
    layers_.ClearLayer(kHiddenLayer);
    candidates_.BuildLayoutTable();
    candidates_.RecomputeCoverage();
    hidden_.PlaceComputerAircraft(rng);
}

void ComputerOpponent::NewRound() {
    roundActive_ = false;
    candidates_.ForgetLiveLayouts();
}

void ComputerOpponent::Start() {
    if (!match_ || roundActive_) return;
    SetUpComputerRound(*rng_);
    roundActive_ = true;
    playerToMove_ = false;
    ComputerTurn();
}

void ComputerOpponent::ComputerTurn() {
    if (!match_ || match_->Ended() || playerToMove_ || !roundActive_) return;
    if (level_ == Level::High) match_->CountTurn();
    ChooseComputerTarget(level_, match_->Own(), *rng_);
    const int column = chooser_.TargetColumn(), row = chooser_.TargetRow();
    const IncomingStrike strike =
        OffGrid(column, row) ? IncomingStrike{} : match_->ResolveIncomingStrike(CellOf(column, row));
    if (strike.roundLost) {
        if (!FinishRound(false)) return;
    } else if (strike.result) {
        // A strike that changed nothing teaches nothing: learning a hit again
        // on a struck cell would rule out every layout.
        LearnFromComputerStrike(column, row, *strike.result);
    }
    playerToMove_ = true;
}

void ComputerOpponent::Strike(int cell) {
    if (!match_) return;
    const StrikeResult result = hidden_.HiddenResultAt(ColumnOf(cell), RowOf(cell));
    if (match_->ApplyAnswer(cell, result)) {
        FinishRound(true);
        return;  // the player starts the next round
    }
    playerToMove_ = false;
    ComputerTurn();
}

bool ComputerOpponent::FinishRound(bool playerWon) {
    return match_->FinishRound(playerWon, [this](int c) { return hidden_.IsComputerAircraftCell(c); });
}

}  // namespace kestrova::ai

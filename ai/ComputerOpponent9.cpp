#include "ComputerOpponent9.h"

namespace kestrova::ai {

void ComputerOpponent9::SetUpComputerRound(RandomSource& rng) {
    // The candidate layers are listed afresh below and written out only if
    // read, so only the hidden layer needs clearing.
    candidates_.Reset();
    layers_.ClearLayer(kHiddenLayer);
    candidates_.BuildLayoutTable();
    candidates_.RecomputeCoverage();
    hidden_.PlaceComputerAircraft(rng);
}

StartAnswer ComputerOpponent9::Start() {
    if (!rng_) return {};
    SetUpComputerRound(*rng_);
    return {true, Side::Opponent};
}

std::optional<StrikeResult> ComputerOpponent9::AnswerStrike(int cell) {
    return hidden_.HiddenResultAt(ColumnOf(cell), RowOf(cell));
}

std::optional<int> ComputerOpponent9::ChooseStrike(const OwnGrid& own) {
    if (!rng_) return -1;
    ChooseComputerTarget(CurrentLevel(), own.Marks(), *rng_);
    const int column = chooser_.TargetColumn(), row = chooser_.TargetRow();
    // A choice off the grid (only a broken random source gives one) strikes nothing.
    return OffGrid(column, row) ? -1 : CellOf(column, row);
}

void ComputerOpponent9::StrikeResolved(int, const StrikeOutcome& outcome) {
    // The round is over after the last head; a strike that changed nothing
    // teaches nothing (learning a hit again on a struck cell would rule out
    // every layout).
    if (!outcome.roundLost && outcome.result)
        LearnFromComputerStrike(chooser_.TargetColumn(), chooser_.TargetRow(), *outcome.result);
}

}  // namespace kestrova::ai

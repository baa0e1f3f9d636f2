/*
 * Plays the computer's side of a round on the small grid: it hides an aircraft, answers strikes on
 * it, and chooses strikes of its own. Start must come before ChooseStrike, since it fills the
 * candidates; StrikeResolved then narrows them for the next choice.
 */
#include "ComputerOpponent7.h"

#include "ChooseTarget7.h"
#include "HiddenAircraft7.h"

namespace kestrova::ai {

void ComputerOpponent7::NewRound() {
    openingDone_ = false;
    // From here until Start, AnswerStrike reports a miss for any cell and Covers is false.
    hidden_.reset();
}

StartAnswer ComputerOpponent7::Start() {
    openingDone_ = false;
    hidden_ = PlaceHiddenAircraft(random_);
    candidates_.ResetCandidates();
    return {true, Side::Opponent};
}

std::optional<StrikeResult> ComputerOpponent7::AnswerStrike(int cell) {
    return hidden_ ? StrikeResultAt(*hidden_, cell) : StrikeResult::Miss;
}

std::optional<int> ComputerOpponent7::ChooseStrike(const OwnGrid& own) {
    // openingDone_ goes in by reference and is set there by the opening strike.
    const std::optional<CellPos> choice = ChooseTarget7(CurrentLevel(), own.Marks(), candidates_, openingDone_, random_);
    if (!choice) return -1;  // no rule found a cell: the turn strikes nothing
    targetColumn_ = static_cast<std::int16_t>(choice->column);
    targetRow_ = static_cast<std::int16_t>(choice->row);
    return kGrid7.CellOf(choice->column, choice->row);
}

void ComputerOpponent7::StrikeResolved(int cell, const StrikeOutcome& outcome) {
    // A head hit ends the round, and a cell struck before teaches nothing.
    if (outcome.result == StrikeResult::Miss || outcome.result == StrikeResult::BodyHit)
        candidates_.LearnFromStrike7(kGrid7.ColumnOf(cell), kGrid7.RowOf(cell), *outcome.result);
}

bool ComputerOpponent7::Covers(int cell) const { return hidden_ && kGrid7.Covers(*hidden_, cell); }

}  // namespace kestrova::ai

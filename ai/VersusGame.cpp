/*
 * Joins the two-aircraft match to its computer opponent and handles the choice of level.
 */
#include "VersusGame.h"

namespace kestrova::ai {

VersusGame::VersusGame(MatchView& view, RandomSource& rng)
    : view_(view), match_(view, kVersusRules), computer_(match_, rng) {
    // The computer is built on match_, so the match can learn of it only afterwards.
    match_.SetOpponent(&computer_);
}

void VersusGame::Load() {
    match_.PrepareNewRound();
    computer_.SetLevel(Level::High);
    view_.ShowLevel(Level::High);
}

void VersusGame::ChooseLevel(Level level) {
    // Ignored during a round; otherwise even the same level resets the score.
    if (match_.Ended() || computer_.RoundActive()) return;
    computer_.SetLevel(level);
    view_.ShowLevel(level);
    match_.ResetScore();
    match_.PrepareNewRound();
}

void VersusGame::DumpHiddenLayout() {
    if (match_.Ended()) return;
    match_.Tell(computer_.Hidden().HiddenLayoutText());
}

}  // namespace kestrova::ai

#pragma once
// The computer as the other side of a two-aircraft match: its store of
// weights, its own hidden aircraft, its candidate layouts of the player's
// aircraft and its choice of target. It answers the player's strike at once
// and strikes back inside the same call.
#include "CandidateLayouts.h"
#include "HiddenAircraft9.h"
#include "LayoutLayers.h"
#include "TargetChooser.h"

#include "game/Opponent.h"

namespace kestrova {
class TwoAircraftMatch;
}

namespace kestrova::ai {

class ComputerOpponent final : public Opponent {
public:
    // Its knowledge alone, for tools and tests that drive it step by step.
    ComputerOpponent() = default;
    // The opponent of a match, drawing from rng.
    ComputerOpponent(TwoAircraftMatch& match, RandomSource& rng) : match_(&match), rng_(&rng) {}
    ComputerOpponent(const ComputerOpponent&) = delete;
    ComputerOpponent& operator=(const ComputerOpponent&) = delete;

    // Opponent
    void NewRound() override;
    void Start() override;
    bool PlacementLocked() const override { return roundActive_; }
    bool PlayerMayStrike() const override { return roundActive_ && playerToMove_; }
    void Strike(int cell) override;

    // Chooses a cell by level, strikes it and learns from the answer.
    void ComputerTurn();
    // For tools that measure the computer alone: the player gives up the
    // turn and the computer strikes again.
    void PassPlayerTurn() {
        if (!roundActive_ || !playerToMove_) return;
        playerToMove_ = false;
        ComputerTurn();
    }

    Level CurrentLevel() const { return level_; }
    void SetLevel(Level level) { level_ = level; }
    bool RoundActive() const { return roundActive_; }
    bool PlayerToMove() const { return playerToMove_; }

    // Round start: lists the 2352 candidate layouts afresh, clears the hidden layer,
    // sums their coverage and hides the computer's two aircraft.
    void SetUpComputerRound(RandomSource& rng);

    void ChooseComputerTarget(Level level, const OwnGrid& own, RandomSource& rng) {
        chooser_.ChooseComputerTarget(level, candidates_, own, rng);
    }
    void LearnFromComputerStrike(int column, int row, StrikeResult result) {
        candidates_.LearnFromComputerStrike(column, row, result);
    }

    LayoutLayers& Layers() { return layers_; }
    const LayoutLayers& Layers() const { return layers_; }
    HiddenAircraft& Hidden() { return hidden_; }
    const HiddenAircraft& Hidden() const { return hidden_; }
    CandidateLayouts& Candidates() { return candidates_; }
    const CandidateLayouts& Candidates() const { return candidates_; }
    TargetChooser& Chooser() { return chooser_; }
    const TargetChooser& Chooser() const { return chooser_; }

private:
    // Score, reveal, box, next round; false when the program is to end.
    bool FinishRound(bool playerWon);

    TwoAircraftMatch* match_ = nullptr;
    RandomSource* rng_ = nullptr;
    Level level_ = Level::High;
    bool roundActive_ = false;
    bool playerToMove_ = false;

    LayoutLayers layers_;
    HiddenAircraft hidden_{layers_};
    CandidateLayouts candidates_{layers_};
    TargetChooser chooser_;
};

}  // namespace kestrova::ai

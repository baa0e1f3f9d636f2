#pragma once
// The computer's side of the two-aircraft game: its store of weights, its own
// hidden aircraft, its candidate layouts of the player's aircraft and its
// choice of target.
#include "CandidateLayouts.h"
#include "HiddenAircraft.h"
#include "LayoutLayers.h"
#include "TargetChooser.h"

namespace kestrova::versus {

class ComputerOpponent {
public:
    ComputerOpponent() = default;
    ComputerOpponent(const ComputerOpponent&) = delete;
    ComputerOpponent& operator=(const ComputerOpponent&) = delete;

    // Round start: lists the 2352 candidate layouts afresh, clears the hidden layer,
    // sums their coverage and hides the computer's two aircraft.
    void SetUpComputerRound(RandomSource& rng);

    void ChooseComputerTarget(Level level, const board9::OwnGrid& own, RandomSource& rng) {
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
    LayoutLayers layers_;
    HiddenAircraft hidden_{layers_};
    CandidateLayouts candidates_{layers_};
    TargetChooser chooser_;
};

}  // namespace kestrova::versus

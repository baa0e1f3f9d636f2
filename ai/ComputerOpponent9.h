#pragma once
// The computer as the opponent of the two-aircraft game on 9x9: its store of
// weights, its own hidden aircraft, its candidate layouts of the player's
// aircraft and its choice of target. It answers the player's strike at once
// and strikes first in every round; at 高等 its strikes count on the round line.
#include "CandidateLayouts.h"
#include "HiddenAircraft9.h"
#include "LayoutLayers.h"
#include "TargetChooser.h"

#include "ComputerOpponent.h"

namespace kestrova::ai {

class ComputerOpponent9 final : public ComputerOpponent {
public:
    // Its knowledge alone, for tools and tests that drive it step by step.
    ComputerOpponent9() = default;
    // An opponent drawing from rng.
    explicit ComputerOpponent9(RandomSource& rng) : rng_(&rng) {}
    ComputerOpponent9(const ComputerOpponent9&) = delete;
    ComputerOpponent9& operator=(const ComputerOpponent9&) = delete;

    void NewRound() override { candidates_.ForgetLiveLayouts(); }
    StartAnswer Start() override;
    std::optional<StrikeResult> AnswerStrike(int cell) override;
    std::optional<int> ChooseStrike(const OwnGrid& own) override;
    void StrikeResolved(int cell, const StrikeOutcome& outcome) override;
    bool CountsItsStrikes() const override { return CurrentLevel() == Level::High; }
    bool Covers(int cell) const override { return hidden_.IsComputerAircraftCell(cell); }

    // Round start: lists the 2352 candidate layouts afresh, clears the hidden layer,
    // sums their coverage and hides the computer's two aircraft.
    void SetUpComputerRound(RandomSource& rng);

    void ChooseComputerTarget(Level level, const MarkGrid& own, RandomSource& rng) {
        chooser_.ChooseComputerTarget(level, candidates_, own, rng);
    }
    void LearnFromComputerStrike(int column, int row, StrikeResult result) {
        candidates_.LearnFromComputerStrike(column, row, result);
    }

    LayoutLayers& Layers() { return layers_; }
    const LayoutLayers& Layers() const { return layers_; }
    HiddenAircraft9& Hidden() { return hidden_; }
    const HiddenAircraft9& Hidden() const { return hidden_; }
    CandidateLayouts& Candidates() { return candidates_; }
    const CandidateLayouts& Candidates() const { return candidates_; }
    TargetChooser& Chooser() { return chooser_; }
    const TargetChooser& Chooser() const { return chooser_; }

private:
    RandomSource* rng_ = nullptr;

    LayoutLayers layers_;
    HiddenAircraft9 hidden_{layers_};
    CandidateLayouts candidates_{layers_};
    TargetChooser chooser_;
};

}  // namespace kestrova::ai

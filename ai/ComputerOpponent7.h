#pragma once
// The computer as the opponent of the one-aircraft game on 7x7: its hidden
// aircraft, its candidate table of the player's aircraft and its choice of
// cell by level. It answers the player's strike at once and strikes first in
// every round.
#include "CandidateTable7.h"
#include "ComputerOpponent.h"

#include "game/RandomSource.h"

#include <cstdint>
#include <optional>

namespace kestrova::ai {

class ComputerOpponent7 final : public ComputerOpponent {
public:
    explicit ComputerOpponent7(RandomSource& random) : random_(random) {}

    void NewRound() override;
    StartAnswer Start() override;
    std::optional<StrikeResult> AnswerStrike(int cell) override;
    std::optional<int> ChooseStrike(const OwnGrid& own) override;
    void StrikeResolved(int cell, const StrikeOutcome& outcome) override;
    bool Covers(int cell) const override;

    const std::optional<Aircraft>& HiddenAircraft() const { return hidden_; }
    const CandidateTable7& Candidates() const { return candidates_; }
    bool OpeningDone() const { return openingDone_; }
    CellPos LastTarget() const { return {targetColumn_, targetRow_}; }

private:
    RandomSource& random_;
    std::optional<Aircraft> hidden_;
    CandidateTable7 candidates_;
    bool openingDone_ = false;
    std::int16_t targetColumn_ = 0;
    std::int16_t targetRow_ = 0;
};

}  // namespace kestrova::ai

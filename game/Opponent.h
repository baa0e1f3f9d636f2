#pragma once
// The other side of a match: the computer, or a person on another computer.
// The match asks; the opponent answers at once, or later through the match's
// calls for what arrives (Match::BeginRound, AnswerArrived, OpponentStrike,
// EndRound).
#include "OwnGrid.h"
#include "Side.h"
#include "StrikeOutcome.h"

#include <optional>

namespace kestrova {

// The opponent's word on the player's start.
struct StartAnswer {
    // The press counts: the placement locks until the next round.
    bool accepted = false;
    // The round begins now, this side striking first.
    std::optional<Side> firstStriker;
};

class Opponent {
public:
    virtual ~Opponent() = default;

    // A new round is being prepared; the grids are cleared right after.
    virtual void NewRound() = 0;
    // The player pressed start while no round runs.
    virtual StartAnswer Start() = 0;
    // The player struck this target cell, not struck before: its result now,
    // or none when the answer comes later.
    virtual std::optional<StrikeResult> AnswerStrike(int cell) = 0;
    // The opponent's turn: the cell it strikes now (any number off the grid
    // strikes nothing), or none when its strike comes later.
    virtual std::optional<int> ChooseStrike(const OwnGrid& own) = 0;
    // Its strike on the own grid has been resolved.
    virtual void StrikeResolved(int cell, const StrikeOutcome& outcome) = 0;
    // Each of its strikes counts on the round line.
    virtual bool CountsItsStrikes() const { return false; }
    // Its aircraft stand on this cell of the target grid (for the reveal).
    virtual bool Covers(int cell) const = 0;
};

}  // namespace kestrova

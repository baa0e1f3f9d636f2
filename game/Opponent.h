#pragma once
// The other side of a two-aircraft match. The computer answers a strike at
// once and strikes back inside the same call; a person on another computer
// answers later, through messages. Either reports back through the match's
// steps (TwoAircraftMatch).

namespace kestrova {

class Opponent {
public:
    virtual ~Opponent() = default;

    // A new round is being prepared; the grids are cleared right after.
    virtual void NewRound() = 0;
    // The start button (Picture1 or its menu item).
    virtual void Start() = 0;
    // The placement buttons do nothing while this holds.
    virtual bool PlacementLocked() const = 0;
    // The player may strike now (the round runs and it is the player's turn).
    virtual bool PlayerMayStrike() const = 0;
    // The player struck this target cell, not struck before.
    virtual void Strike(int cell) = 0;
};

}  // namespace kestrova

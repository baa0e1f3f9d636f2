#pragma once
// The player's 7x7 grid with its one aircraft, and the placement moves.
#include "MarkGrid7.h"
#include "PlacementAction.h"

namespace kestrova {

class OwnGrid7 {
public:
    OwnGrid7();  // DefaultOwnAircraft, drawn

    const Aircraft& OwnAircraft() const { return aircraft_; }
    // Only a legal placement is taken (then the grid is redrawn); false otherwise.
    bool SetOwnAircraft(const Aircraft& a);

    // Rotate turns; a move goes one cell in its direction and is refused
    // (false) at the last legal row or column of the orientation.
    bool ShiftOwnAircraft(PlacementAction action);
    // A quarter turn clockwise about the centre cell (4, 4); never refused.
    void TurnOwnAircraft();
    // Every cell Unmarked, then the ten footprint cells Intact.
    void RedrawOwnAircraft();

    MarkGrid7& Marks() { return marks_; }
    const MarkGrid7& Marks() const { return marks_; }

private:
    Aircraft aircraft_ = DefaultOwnAircraft;
    MarkGrid7 marks_{GridSide::Own};
};

}  // namespace kestrova

#pragma once
// The grid on which the player strikes the opponent: 81 marks and the count
// of the opponent's heads struck. What stands under it is held elsewhere.
#include "Board9.h"

#include "MarkGrid.h"

#include <functional>

namespace kestrova {

class TargetGrid {
public:
    TargetGrid();

    void SetView(BoardView* view) { marks_.SetView(view); }

    // Every cell Unmarked, no heads struck.
    void Clear();

    CellMark Mark(int cell) const { return marks_.Mark(cell); }
    void SetMark(int cell, CellMark mark) { marks_.SetMark(cell, mark); }

    // Purple, red or cyan. Cells off the grid count as struck: never strike them.
    bool TargetAlreadyStruck(int cell) const;

    // Marks and counts a strike whose result is known; true when it struck the
    // second head. A cell struck before records nothing.
    bool RecordOutgoingStrike(int cell, StrikeResult result);

    // Every Unmarked cell that covered() says belongs to the opponent's
    // aircraft turns Revealed (black).
    void RevealHiddenAircraft(const std::function<bool(int cell)>& covered);

    int HeadsStruck() const { return headsStruck_; }  // enemyHeadsStruck
    void ResetHeadsStruck() { headsStruck_ = 0; }

private:
    MarkGrid marks_{kGrid9, GridSide::Target};
    int headsStruck_ = 0;
};

}  // namespace kestrova

#pragma once
// The grid on which the player strikes the opponent: its marks and the count
// of the opponent's heads struck. What stands under it is the opponent's.
#include "GridGeometry.h"
#include "MarkGrid.h"

#include <functional>

namespace kestrova {

class TargetGrid {
public:
    TargetGrid(const GridGeometry& geometry, int aircraftCount);

    void SetView(BoardView* view) { marks_.SetView(view); }

    // Every cell Unmarked, no heads struck.
    void Clear();

    CellMark Mark(int cell) const { return marks_.Mark(cell); }
    const MarkGrid& Marks() const { return marks_; }

    // Purple, red or cyan. Cells off the grid count as struck: never strike them.
    bool TargetAlreadyStruck(int cell) const;

    // Marks a strike whose result is known, with its cue, and counts a head;
    // true when it struck the last one. A cell struck before records nothing.
    bool RecordOutgoingStrike(int cell, StrikeResult result);
    // The opponent has reported this strike as the one on its last head:
    // marked, without a cue of its own.
    void MarkReportedLastHead(int cell);

    // Every Unmarked cell that covered() says belongs to the opponent's
    // aircraft turns Revealed.
    void RevealHiddenAircraft(const std::function<bool(int cell)>& covered);

    int HeadsStruck() const { return headsStruck_; }

private:
    MarkGrid marks_;
    int aircraftCount_;
    int headsStruck_ = 0;
};

}  // namespace kestrova

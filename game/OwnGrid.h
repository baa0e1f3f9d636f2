#pragma once
// The player's own grid: its marks, its aircraft, the head captions, the
// placement moves and what a strike on it does.
#include "BoardRules.h"
#include "MarkGrid.h"
#include "PlacementAction.h"
#include "StrikeOutcome.h"

#include <array>
#include <initializer_list>

namespace kestrova {

class OwnGrid {
public:
    explicit OwnGrid(const BoardRules& rules);

    const BoardRules& Rules() const { return rules_; }
    // The screen repainted on every change; may be null.
    void SetView(BoardView* view) { marks_.SetView(view); }

    // Every cell Unmarked, no captions, no aircraft, no heads struck.
    void Clear();
    void PlaceDefaultLayout();
    // Clears and places one aircraft per aircraft of the board; a layout off
    // the grid or with a shared cell is refused (false, grid untouched).
    bool PlaceLayout(std::initializer_list<Aircraft> layout);

    // Moves or turns aircraft n (from 1). A step off the grid or onto another
    // aircraft is refused and leaves everything as it was, and so is any move
    // once strike marks stand on the grid. True when the aircraft moved.
    bool MoveOwnAircraft(int n, PlacementAction action);

    StrikeOutcome ResolveIncomingStrike(int cell, StruckCellRule rule = StruckCellRule::NoResult);

    CellMark Mark(int cell) const { return marks_.Mark(cell); }
    // 0 for no caption, else the aircraft whose head caption stands here.
    int Caption(int cell) const { return marks_.Caption(cell); }
    const MarkGrid& Marks() const { return marks_; }
    // Aircraft n, from 1 (any other number reads aircraft 1).
    const Aircraft& OwnAircraft(int n) const;
    int AircraftCount() const { return rules_.aircraftCount; }

    int HeadsStruck() const { return headsStruck_; }

private:
    bool Placed() const;
    // Each cell set once to its final mark; cells that did not change are not repainted.
    void Draw(const std::array<Aircraft, kMaxAircraft>& aircraft);
    bool LegalLayout(const std::array<Aircraft, kMaxAircraft>& aircraft) const;

    BoardRules rules_;
    MarkGrid marks_;
    std::array<Aircraft, kMaxAircraft> aircraft_{};
    int headsStruck_ = 0;
};

// Where a quarter turn clockwise takes an aircraft, about the pivot of the board.
Aircraft TurnedAircraft(const Aircraft& a, const BoardRules& rules);

}  // namespace kestrova

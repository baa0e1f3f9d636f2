#pragma once
// The player's own 9x9 grid: its 81 marks, the two aircraft, the head
// captions "1号" / "2号", the placement moves and what an incoming strike does.
#include "Board9.h"

#include "MarkGrid.h"
#include "PlacementAction.h"

#include <array>
#include <optional>

namespace kestrova {

// What a strike on a cell struck before does. Against the computer it changes
// nothing and gives no result; over the network it is answered as a miss.
enum class StruckCellRule { NoResult, AnswerMiss };

struct IncomingStrike {
    std::optional<StrikeResult> result;  // empty when the strike changed nothing
    bool roundLost = false;              // this strike struck the second head
};

class OwnGrid {
public:
    OwnGrid();

    // The screen repainted on every change; may be null.
    void SetView(BoardView* view) { marks_.SetView(view); }

    // Every cell Unmarked, no captions, no heads struck.
    void Clear();
    // Aircraft 1 head (5, 9), aircraft 2 head (5, 4), both nose up.
    void PlaceDefaultLayout();
    // Clears and places any legal layout; refuses (false, grid untouched) otherwise.
    bool PlaceLayout(const Aircraft& first, const Aircraft& second);

    void DrawAircraft(int headCell, Orientation o);
    void EraseAircraft(int headCell, Orientation o);
    bool TouchesIntactCell(int headCell, Orientation o) const;

    // Move or turn aircraft 1 or 2; a move off the grid or onto the other
    // aircraft is refused and leaves everything as it was.
    void MoveOwnAircraft(int n, PlacementAction action);

    IncomingStrike ResolveIncomingStrike(int cell, StruckCellRule rule = StruckCellRule::NoResult);

    CellMark Mark(int cell) const { return marks_.Mark(cell); }
    void SetMark(int cell, CellMark mark) { marks_.SetMark(cell, mark); }
    bool IsUnstruckCell(int cell) const { return IsCell(cell) && marks_.IsUnstruck(cell); }
    // 0 for no caption, 1 or 2 for the aircraft whose head caption stands here.
    int Caption(int cell) const { return marks_.Caption(cell); }
    const MarkGrid& Marks() const { return marks_; }
    // Aircraft 1 or 2 (any other number reads aircraft 1).
    const Aircraft& OwnAircraft(int n) const { return planes_[n == 2 ? 1 : 0]; }

    int HeadsStruck() const { return headsStruck_; }  // ownHeadsStruck
    void ResetHeadsStruck() { headsStruck_ = 0; }

private:
    MarkGrid marks_{kGrid9, GridSide::Own};
    std::array<Aircraft, 2> planes_{};
    int headsStruck_ = 0;
};

}  // namespace kestrova

#include "OwnGrid7.h"

namespace kestrova {

OwnGrid7::OwnGrid7() { RedrawOwnAircraft(); }

bool OwnGrid7::SetOwnAircraft(const Aircraft& a) {
    if (!FitsGrid7(a)) return false;
    aircraft_ = a;
    RedrawOwnAircraft();
    return true;
}

bool OwnGrid7::ShiftOwnAircraft(PlacementAction action) {
    int dc = 0;
    int dr = 0;
    switch (action) {
    case PlacementAction::Rotate: TurnOwnAircraft(); return true;
    case PlacementAction::MoveUp: dr = 1; break;
    case PlacementAction::MoveLeft: dc = -1; break;
    case PlacementAction::MoveRight: dc = 1; break;
    case PlacementAction::MoveDown: dr = -1; break;
    default: return false;
    }
    // The legal heads of each orientation form a rectangle, so a step off it
    // is exactly a step past its last row or column.
    Aircraft moved = aircraft_;
    moved.headColumn += dc;
    moved.headRow += dr;
    if (!FitsGrid7(moved)) return false;
    aircraft_ = moved;
    RedrawOwnAircraft();
    return true;
}

void OwnGrid7::TurnOwnAircraft() {
    // (c, r) -> (r, 8 - c) maps the legal heads of each orientation onto
    // those of the next one.
    Aircraft turned{aircraft_.headRow, kGrid7.size + 1 - aircraft_.headColumn, NextOrientation(aircraft_.orientation)};
    if (!FitsGrid7(turned)) return;  // only reachable from an illegal placement
    aircraft_ = turned;
    RedrawOwnAircraft();
}

void OwnGrid7::RedrawOwnAircraft() {
    // Work out the new picture first so each cell is told once, with its final mark.
    std::array<CellMark, kMaxCellSlots> next{};
    for (const CellPos& p : Footprint(aircraft_)) {
        if (OnGrid7(p.column, p.row)) next[CellOf7(p.column, p.row)] = CellMark::Intact;
    }
    for (int n = kGrid7.firstCell; n <= kGrid7.LastCell(); ++n) marks_.SetMark(n, next[n]);
}

}  // namespace kestrova

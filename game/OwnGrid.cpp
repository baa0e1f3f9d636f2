/*
 * Keeps the aircraft positions as the source from which the grid's marks and captions are drawn,
 * and lets strikes change the marks afterwards. Every placement is tried on a copy, checked for
 * fit and overlap, and only then stored and drawn. Placing must come before striking, since
 * drawing rewrites every cell from the positions alone.
 */
#include "OwnGrid.h"

#include <algorithm>

namespace kestrova {

Aircraft TurnedAircraft(const Aircraft& a, const BoardRules& rules) {
    // The middle column and row, 4 on a 7x7 grid. A head at column 4, row 6 turned about (4, 4)
    // lands at column 6, row 4. The result may lie off the grid; the caller checks it.
    const int centre = (rules.geometry.size + 1) / 2;
    const CellPos pivot = rules.pivot == TurnPivot::GridCentre ? CellPos{centre, centre} : Footprint(a)[6];
    // (x, y) turns clockwise about the pivot to (px + (y - py), py - (x - px)).
    return Aircraft{pivot.column + (a.headRow - pivot.row), pivot.row - (a.headColumn - pivot.column),
                    NextOrientation(a.orientation)};
}

OwnGrid::OwnGrid(const BoardRules& rules) : rules_(rules), marks_(rules.geometry, GridSide::Own) {}

const Aircraft& OwnGrid::OwnAircraft(int n) const {
    return aircraft_[n >= 1 && n <= rules_.aircraftCount ? n - 1 : 0];
}

void OwnGrid::Clear() {
    marks_.Clear();
    aircraft_ = {};
    headsStruck_ = 0;
}

void OwnGrid::PlaceDefaultLayout() {
    // Draw rewrites marks and captions only, so the count of struck heads is reset here.
    Clear();
    aircraft_ = rules_.defaultLayout;
    Draw(aircraft_);
}

bool OwnGrid::PlaceLayout(std::initializer_list<Aircraft> layout) {
    // The count must match exactly, which also limits the copy below to aircraftCount entries.
    if (static_cast<int>(layout.size()) != rules_.aircraftCount) return false;
    std::array<Aircraft, kMaxAircraft> next{};
    std::copy(layout.begin(), layout.end(), next.begin());
    if (!LegalLayout(next)) return false;
    Clear();
    aircraft_ = next;
    Draw(aircraft_);
    return true;
}

// Each pair is compared once, the later aircraft against the earlier ones. Entries beyond
// aircraftCount are not looked at.
bool OwnGrid::LegalLayout(const std::array<Aircraft, kMaxAircraft>& aircraft) const {
    const GridGeometry& g = rules_.geometry;
    for (int i = 0; i < rules_.aircraftCount; ++i) {
        if (!g.Fits(aircraft[i])) return false;
        for (int j = 0; j < i; ++j)
            if (g.Share(aircraft[i], aircraft[j])) return false;
    }
    return true;
}

// Tests fit only; overlap is left to LegalLayout.
bool OwnGrid::Placed() const {
    for (int i = 0; i < rules_.aircraftCount; ++i)
        if (!rules_.geometry.Fits(aircraft_[i])) return false;
    return true;
}

void OwnGrid::Draw(const std::array<Aircraft, kMaxAircraft>& aircraft) {
    const GridGeometry& g = rules_.geometry;
    for (int cell = g.firstCell; cell <= g.LastCell(); ++cell) {
        CellMark mark = CellMark::Unmarked;
        int caption = 0;
        for (int i = 0; i < rules_.aircraftCount; ++i) {
            if (g.Covers(aircraft[i], cell)) mark = CellMark::Intact;
            // Captions count from 1 because 0 means none. On the 7x7 grid a head at column 3, row
            // 7 is cell 7 * 6 + 2 + 1 = 45.
            if (rules_.headCaptions && cell == g.CellOf(aircraft[i].headColumn, aircraft[i].headRow)) caption = i + 1;
        }
        marks_.Set(cell, mark, caption);
    }
}

bool OwnGrid::MoveOwnAircraft(int n, PlacementAction action) {
    if (n < 1 || n > rules_.aircraftCount) return false;
    // Placing belongs before the first strike; redrawing would wipe the strike marks.
    if (marks_.HasStrikeMarks() || !Placed()) return false;
    Aircraft moved = aircraft_[n - 1];
    switch (action) {
    case PlacementAction::Rotate: moved = TurnedAircraft(moved, rules_); break;
    case PlacementAction::MoveUp: ++moved.headRow; break;
    case PlacementAction::MoveRight: ++moved.headColumn; break;
    case PlacementAction::MoveDown: --moved.headRow; break;
    case PlacementAction::MoveLeft: --moved.headColumn; break;
    default: return false;
    }
    // The whole layout is checked with the moved aircraft in place, so a refused step never
    // reaches aircraft_ or the screen.
    std::array<Aircraft, kMaxAircraft> next = aircraft_;
    next[n - 1] = moved;
    if (!LegalLayout(next)) return false;
    aircraft_ = next;
    Draw(aircraft_);
    return true;
}

StrikeOutcome OwnGrid::ResolveIncomingStrike(int cell, StruckCellRule rule) {
    const GridGeometry& g = rules_.geometry;
    // A strike off the grid changes no mark and returns the default outcome.
    if (!g.IsCell(cell)) return {};
    bool headCell = false;
    // Heads are found from the positions, not the captions, which a board may switch off.
    for (int i = 0; i < rules_.aircraftCount; ++i)
        headCell = headCell || cell == g.CellOf(aircraft_[i].headColumn, aircraft_[i].headRow);
    // A head struck before counts as struck before: counting it again would
    // end the round early.
    const CellMark mark = marks_.Mark(cell);
    if (headCell && mark != CellMark::StruckHead) {
        marks_.PlayCue(StrikeResult::HeadHit);
        marks_.SetMark(cell, CellMark::StruckHead);
        ++headsStruck_;
        // The round is lost with the last head: with three aircraft, the third head struck gives
        // true. Body hits never end it.
        return {StrikeResult::HeadHit, headsStruck_ == rules_.aircraftCount};
    }
    // Heads were handled above, so an Intact cell here is a body cell.
    if (mark == CellMark::Intact) {
        marks_.PlayCue(StrikeResult::BodyHit);
        marks_.SetMark(cell, CellMark::StruckBody);
        return {StrikeResult::BodyHit, false};
    }
    if (mark == CellMark::Unmarked) {
        marks_.SetMark(cell, CellMark::Missed);
        return {StrikeResult::Miss, false};
    }
    // Struck before. Over the network the peer still gets a miss for it; the
    // cell keeps its mark, so a red or purple cell never turns cyan.
    if (rule == StruckCellRule::AnswerMiss) return {StrikeResult::Miss, false};
    // The cell was struck before and the rule gives no result for that; neither the marks nor the
    // head count change.
    return {};
}

}  // namespace kestrova

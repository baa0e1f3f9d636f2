#include "OwnGrid.h"

namespace kestrova {

OwnGrid::OwnGrid() { Clear(); }

void OwnGrid::Clear() {
    marks_.Clear();
    planes_ = {};
    headsStruck_ = 0;
}

void OwnGrid::DrawAircraft(int headCell, Orientation o) {
    if (!IsCell(headCell)) return;
    for (const CellPos& p : Footprint(ColumnOf(headCell), RowOf(headCell), o))
        if (!OffGrid(p.column, p.row)) SetMark(CellOf(p.column, p.row), CellMark::Intact);
}

void OwnGrid::EraseAircraft(int headCell, Orientation o) {
    if (!IsCell(headCell)) return;
    for (const CellPos& p : Footprint(ColumnOf(headCell), RowOf(headCell), o))
        if (!OffGrid(p.column, p.row)) SetMark(CellOf(p.column, p.row), CellMark::Unmarked);
}

bool OwnGrid::TouchesIntactCell(int headCell, Orientation o) const {
    if (!IsCell(headCell)) return false;
    for (const CellPos& p : Footprint(ColumnOf(headCell), RowOf(headCell), o))
        if (!OffGrid(p.column, p.row) && marks_.Mark(CellOf(p.column, p.row)) == CellMark::Intact)
            return true;
    return false;
}

void OwnGrid::PlaceDefaultLayout() {
    PlaceLayout(Aircraft{5, 9, Orientation::NoseUp}, Aircraft{5, 4, Orientation::NoseUp});
}

bool OwnGrid::PlaceLayout(const Aircraft& first, const Aircraft& second) {
    if (!LegalLayout(first, second)) return false;
    Clear();
    planes_ = {first, second};
    for (int n = 1; n <= 2; ++n) {
        const Aircraft& a = planes_[n - 1];
        DrawAircraft(HeadCell(a), a.orientation);
        marks_.SetCaption(HeadCell(a), n);
    }
    return true;
}

void OwnGrid::MoveOwnAircraft(int n, PlacementAction action) {
    if (n != 1 && n != 2) return;
    // Placing belongs before the first strike; erasing and redrawing an
    // aircraft would wipe the strike marks on it.
    if (marks_.HasStrikeMarks()) return;
    Aircraft& plane = planes_[n - 1];
    if (AircraftOffGrid(plane)) return;  // nothing placed yet

    const int c = plane.headColumn, r = plane.headRow;
    const Orientation o = plane.orientation;
    int c2 = c, r2 = r;
    Orientation o2 = o;
    switch (action) {
    case PlacementAction::MoveUp: ++r2; break;
    case PlacementAction::MoveRight: ++c2; break;
    case PlacementAction::MoveDown: --r2; break;
    case PlacementAction::MoveLeft: --c2; break;
    case PlacementAction::Rotate:
        // A quarter turn clockwise about the body cell, two behind the head.
        o2 = NextOrientation(o);
        switch (o) {
        case Orientation::NoseUp: c2 += 2; r2 -= 2; break;
        case Orientation::NoseRight: c2 -= 2; r2 -= 2; break;
        case Orientation::NoseDown: c2 -= 2; r2 += 2; break;
        case Orientation::NoseLeft: c2 += 2; r2 += 2; break;
        }
        break;
    default: return;
    }

    // Work silently and repaint only what differs afterwards, so a refused
    // move does not flicker.
    const MarkGrid before = marks_;
    BoardView* view = marks_.View();
    marks_.SetView(nullptr);

    EraseAircraft(CellOf(c, r), o);
    // Grid bounds first; the other aircraft only when the bounds pass.
    const bool accepted =
        !AircraftOffGrid(c2, r2, o2) && !TouchesIntactCell(CellOf(c2, r2), o2);
    if (accepted) {
        DrawAircraft(CellOf(c2, r2), o2);
        plane = Aircraft{c2, r2, o2};
        const int caption = marks_.Caption(CellOf(c, r));
        marks_.SetCaption(CellOf(c, r), 0);
        marks_.SetCaption(CellOf(c2, r2), caption);
    } else {
        DrawAircraft(CellOf(c, r), o);
    }

    marks_.SetView(view);
    for (int cell = 0; cell < kCellCount; ++cell)
        if (marks_.Mark(cell) != before.Mark(cell) || marks_.Caption(cell) != before.Caption(cell)) marks_.Show(cell);
}

IncomingStrike OwnGrid::ResolveIncomingStrike(int cell, StruckCellRule rule) {
    if (!IsCell(cell)) return {};
    const bool headCell = cell == HeadCell(planes_[0]) || cell == HeadCell(planes_[1]);
    // A head struck before counts as struck before: counting it again would
    // lose the round on one head.
    const CellMark mark = marks_.Mark(cell);
    if (headCell && mark != CellMark::StruckHead) {
        marks_.PlayCue(StrikeResult::HeadHit);
        SetMark(cell, CellMark::StruckHead);
        ++headsStruck_;
        return {StrikeResult::HeadHit, headsStruck_ == 2};
    }
    if (mark == CellMark::Intact) {
        marks_.PlayCue(StrikeResult::BodyHit);
        SetMark(cell, CellMark::StruckBody);
        return {StrikeResult::BodyHit, false};
    }
    if (mark == CellMark::Unmarked) {
        SetMark(cell, CellMark::Missed);
        return {StrikeResult::Miss, false};
    }
    // Struck before. Over the network the peer still gets a miss for it; the
    // cell keeps the mark it has, so a red or purple cell never turns cyan.
    if (rule == StruckCellRule::AnswerMiss) return {StrikeResult::Miss, false};
    return {};
}

}  // namespace kestrova

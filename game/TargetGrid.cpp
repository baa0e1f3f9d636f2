/*
 * Keeps the marks of the grid the player strikes and counts heads as results come in.
 * RecordOutgoingStrike first asks TargetAlreadyStruck, so a struck cell takes no second result and
 * its head is not counted twice. MarkReportedLastHead only writes a mark and leaves headsStruck_
 * as it was.
 */
#include "TargetGrid.h"

namespace kestrova {

TargetGrid::TargetGrid(const GridGeometry& geometry, int aircraftCount)
    : marks_(geometry, GridSide::Target), aircraftCount_(aircraftCount) {}

void TargetGrid::Clear() {
    marks_.Clear();
    headsStruck_ = 0;
}

bool TargetGrid::TargetAlreadyStruck(int cell) const {
    // Tested first, so Mark is not asked about a cell off the grid.
    if (!marks_.Geometry().IsCell(cell)) return true;
    const CellMark m = marks_.Mark(cell);
    return m == CellMark::StruckHead || m == CellMark::StruckBody || m == CellMark::Missed;
}

bool TargetGrid::RecordOutgoingStrike(int cell, StrikeResult result) {
    if (TargetAlreadyStruck(cell)) return false;
    switch (result) {
    case StrikeResult::HeadHit:
        marks_.PlayCue(StrikeResult::HeadHit);
        marks_.SetMark(cell, CellMark::StruckHead);
        // With two aircraft the first head compares 1 with 2 and gives false, the second gives
        // true.
        return ++headsStruck_ == aircraftCount_;
    case StrikeResult::BodyHit:
        marks_.PlayCue(StrikeResult::BodyHit);
        marks_.SetMark(cell, CellMark::StruckBody);
        return false;
    case StrikeResult::Miss:
        marks_.SetMark(cell, CellMark::Missed);
        return false;
    }
    return false;
}

void TargetGrid::MarkReportedLastHead(int cell) { marks_.SetMark(cell, CellMark::StruckHead); }

void TargetGrid::RevealHiddenAircraft(const std::function<bool(int cell)>& covered) {
    if (!covered) return;
    const GridGeometry& g = marks_.Geometry();
    // Only Unmarked cells change, so the marks of earlier strikes stay.
    for (int cell = g.firstCell; cell <= g.LastCell(); ++cell)
        if (marks_.Mark(cell) == CellMark::Unmarked && covered(cell)) marks_.SetMark(cell, CellMark::Revealed);
}

}  // namespace kestrova

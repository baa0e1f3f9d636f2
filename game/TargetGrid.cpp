#include "TargetGrid.h"

namespace kestrova {

TargetGrid::TargetGrid() { Clear(); }

void TargetGrid::Clear() {
    marks_.Clear();
    headsStruck_ = 0;
}

bool TargetGrid::TargetAlreadyStruck(int cell) const {
    if (!IsCell(cell)) return true;
    const CellMark m = marks_.Mark(cell);
    return m == CellMark::StruckHead || m == CellMark::StruckBody || m == CellMark::Missed;
}

bool TargetGrid::RecordOutgoingStrike(int cell, StrikeResult result) {
    if (TargetAlreadyStruck(cell)) return false;
    switch (result) {
    case StrikeResult::HeadHit:
        marks_.PlayCue(StrikeResult::HeadHit);
        SetMark(cell, CellMark::StruckHead);
        return ++headsStruck_ == 2;
    case StrikeResult::BodyHit:
        marks_.PlayCue(StrikeResult::BodyHit);
        SetMark(cell, CellMark::StruckBody);
        return false;
    case StrikeResult::Miss:
        SetMark(cell, CellMark::Missed);
        return false;
    }
    return false;
}

void TargetGrid::RevealHiddenAircraft(const std::function<bool(int cell)>& covered) {
    if (!covered) return;
    for (int cell = 0; cell < kCellCount; ++cell)
        if (marks_.Mark(cell) == CellMark::Unmarked && covered(cell)) SetMark(cell, CellMark::Revealed);
}

}  // namespace kestrova

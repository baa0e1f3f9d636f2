/*
 * Keeps one row of cell weights per legal placement and turns the rows into a coverage map that
 * the strike rules read. ResetCandidates fills the rows, LearnFromStrike7 zeroes those that a
 * strike's answer contradicts, and ComputeCoverage adds up what is left. A row is either fully
 * written or fully zero, so its head weight alone tells whether the candidate lives. The lookup
 * tables, built on first use, share the slot order of LegalPlacements7 with the rows.
 */
#include "CandidateTable7.h"

#include <cmath>
#include <cstring>

namespace kestrova::ai {

namespace {
struct SlotTables {
    signed char slot[8][8][5];                 // [column][row][orientation], -1 when not legal
    int headIndex[kPlacements7];               // cell - 1 of the head
    std::uint64_t footprint[kPlacements7];     // bit (cell - 1) for each of the ten cells
};

const SlotTables& Tables() {
    static const SlotTables tables = [] {
        SlotTables t{};
        // Filling every byte with 0xFF makes each signed char -1, so placements the loop below
        // doesn't reach read as not legal.
        std::memset(t.slot, -1, sizeof t.slot);
        const auto& legal = LegalPlacements7();
        for (int s = 0; s < kPlacements7; ++s) {
            const Aircraft& a = legal[s];
            t.slot[a.headColumn][a.headRow][static_cast<int>(a.orientation)] = static_cast<signed char>(s);
            t.headIndex[s] = CellOf7(a.headColumn, a.headRow) - 1;
            // The 1 must be 64 bits wide before the shift, because cell 49 sets bit 48.
            for (const CellPos& p : Footprint(a)) t.footprint[s] |= std::uint64_t{1} << (CellOf7(p.column, p.row) - 1);
        }
        return t;
    }();
    return tables;
}
}  // namespace

CandidateTable7::CandidateTable7() { std::memset(weights_, 0, sizeof weights_); }

// The range check comes before the lookup because column, row and orientation index the array
// directly; -1 makes callers ignore the placement.
int CandidateTable7::SlotOf(int headColumn, int headRow, Orientation o) {
    const int oi = static_cast<int>(o);
    if (!OnGrid7(headColumn, headRow) || oi < 1 || oi > 4) return -1;
    return Tables().slot[headColumn][headRow][oi];
}

void CandidateTable7::WriteCandidate(int headColumn, int headRow, Orientation o) {
    const int s = SlotOf(headColumn, headRow, o);
    if (s < 0) return;
    const FootprintCells cells = Footprint(headColumn, headRow, o);
    weights_[s][CellOf7(cells[0].column, cells[0].row) - 1] = HeadWeight7;
    for (std::size_t i = 1; i < cells.size(); ++i) weights_[s][CellOf7(cells[i].column, cells[i].row) - 1] = 1.0f;
}

void CandidateTable7::EraseCandidate(int headColumn, int headRow, Orientation o) {
    const int s = SlotOf(headColumn, headRow, o);
    if (s < 0) return;
    for (const CellPos& p : Footprint(headColumn, headRow, o)) weights_[s][CellOf7(p.column, p.row) - 1] = 0.0f;
}

// No clearing is needed first: a row is only ever written on its own ten footprint cells, so
// rewriting those restores it whatever was erased.
void CandidateTable7::ResetCandidates() {
    for (const Aircraft& a : LegalPlacements7()) WriteCandidate(a.headColumn, a.headRow, a.orientation);
}

void CandidateTable7::LearnFromStrike7(int column, int row, StrikeResult result) {
    if (!OnGrid7(column, row)) return;
    if (result != StrikeResult::Miss && result != StrikeResult::BodyHit) return;
    const SlotTables& t = Tables();
    const std::uint64_t bit = std::uint64_t{1} << (CellOf7(column, row) - 1);
    // Slots run in the order head column, head row, orientation.
    for (int s = 0; s < kPlacements7; ++s) {
        const float head = weights_[s][t.headIndex[s]];
        const bool covers = (t.footprint[s] & bit) != 0;
        // The test on the head weight skips candidates already erased. The struck cell keeps its
        // weight in the survivors; ComputeCoverage hides it through the player's marks instead.
        const bool erase = result == StrikeResult::Miss ? head != 0.0f && covers
                                                        : head == HeadWeight7 && !covers;
        if (erase) {
            const Aircraft& a = LegalPlacements7()[s];
            EraseCandidate(a.headColumn, a.headRow, a.orientation);
        }
    }
}

Coverage7 CandidateTable7::ComputeCoverage(const MarkGrid& own) const {
    // One running sum per cell, each taken over the slots in order.
    alignas(32) float sums[kPaddedCells7] = {};
    for (int s = 0; s < kPlacements7; ++s) {
        for (int i = 0; i < kPaddedCells7; ++i) sums[i] += weights_[s][i];
    }
    Coverage7 coverage;
    for (int n = 1; n <= kCells7; ++n) coverage.cells[n] = own.IsUnstruck(n) ? sums[n - 1] : 0.0f;
    return coverage;
}

float CandidateTable7::TotalCoverage(const Coverage7& coverage) {
    float total = 0.0f;
    for (int row = kGrid7.size; row >= 1; --row) {
        for (int column = 1; column <= kGrid7.size; ++column) total += coverage.At(column, row);
    }
    return total;
}

int CandidateTable7::ComputeLiveCount(const Coverage7& coverage) {
    const float total = TotalCoverage(coverage);
    // Written as a negated comparison so that NaN is turned away too, before llround sees it.
    if (!(total >= 0.0f) || total > 1.0e7f) return 0;
    // Five live candidates with unstruck heads total about 50.05, giving 5005 and a count of 5.
    // Striking body cells removes whole numbers only, so the last two digits stand.
    const long long hundredths = std::llround(static_cast<double>(total) * 100.0);
    return static_cast<int>(hundredths % 100);
}

float CandidateTable7::Weight(int column, int row, int headId, Orientation o) const {
    if (!OnGrid7(column, row)) return 0.0f;
    // A headId of 34 means head column 3, row 4.
    const int s = SlotOf(headId / 10, headId % 10, o);
    if (headId < 11 || headId > 77 || s < 0) return 0.0f;
    return weights_[s][CellOf7(column, row) - 1];
}

bool CandidateTable7::IsLive(int headColumn, int headRow, Orientation o) const {
    const int s = SlotOf(headColumn, headRow, o);
    return s >= 0 && weights_[s][Tables().headIndex[s]] != 0.0f;
}

int CandidateTable7::LiveCandidates() const {
    int live = 0;
    for (int s = 0; s < kPlacements7; ++s) live += weights_[s][Tables().headIndex[s]] != 0.0f;
    return live;
}

}  // namespace kestrova::ai

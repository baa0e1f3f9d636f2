#pragma once
// What the computer knows of the player's aircraft on the 7x7 grid: every
// legal placement that still agrees with the answers to its strikes.
//
// Each candidate weighs HeadWeight7 on its head cell and 1 on its nine other
// cells, so the hundredths of a coverage sum count candidate heads.
#include "Coverage7.h"
#include "game/MarkGrid.h"

#include <cstdint>

namespace kestrova::ai {

// 1.01 rounded to single precision.
constexpr float HeadWeight7 = 1.01f;

class CandidateTable7 {
public:
    CandidateTable7();  // not built: every entry 0

    // The candidate's ten entries get their live weights / become 0.
    // Placements that do not fit the grid are ignored.
    void WriteCandidate(int headColumn, int headRow, Orientation o);
    void EraseCandidate(int headColumn, int headRow, Orientation o);

    // All 48 legal placements live.
    void ResetCandidates();

    // After a computer strike on (column, row): a Miss rules out the live
    // candidates covering the cell, a BodyHit those not covering it. Other
    // results teach nothing.
    void LearnFromStrike7(int column, int row, StrikeResult result);

    // Unstruck cells: the ordered single precision sum over headId 11..77 and
    // orientation 1..4 of their entries. Struck cells: 0.
    Coverage7 ComputeCoverage(const MarkGrid& own) const;

    // The hundredths digits of the total coverage: the number of live
    // candidates whose head is unstruck.
    static int ComputeLiveCount(const Coverage7& coverage);
    // The total itself: rows 7 down to 1, columns 1 to 7, single precision.
    static float TotalCoverage(const Coverage7& coverage);

    // The entry weights(column, row, headId, orientation); 0 for any index
    // that no candidate writes.
    float Weight(int column, int row, int headId, Orientation o) const;
    bool IsLive(int headColumn, int headRow, Orientation o) const;
    int LiveCandidates() const;

private:
    // Slot of a legal placement in headId-then-orientation order, or -1.
    static int SlotOf(int headColumn, int headRow, Orientation o);

    // weights_[slot][cell - 1]: the entries of one candidate over the 49 cells.
    // Entries of placements that are not candidates are 0 for good and adding
    // 0 leaves a float sum unchanged, so summing the slots in order is the
    // sum over every headId and orientation.
    alignas(32) float weights_[kPlacements7][kPaddedCells7];
};

}  // namespace kestrova::ai

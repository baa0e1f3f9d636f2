#pragma once
// The computer's choice of the next cell of the player's grid to strike, by
// level: Low at random, Middle at the densest possible head, High at the cell
// that splits the live layouts most evenly (Middle's rule once at most four
// remain). Coverages are compared after rounding to single precision.
#include "CandidateLayouts.h"

#include "game/Level.h"

#include "game/MarkGrid.h"
#include "game/RandomSource.h"

namespace kestrova::ai {

class TargetChooser {
public:
    void ChooseComputerTarget(Level level, const CandidateLayouts& knowledge,
                              const MarkGrid& own, RandomSource& rng);

    void ChooseRandomTarget(const MarkGrid& own, RandomSource& rng);
    void ChooseDensestHeadTarget(const CandidateLayouts& knowledge, const MarkGrid& own,
                                 RandomSource& rng);
    void ChooseSplittingTarget(const CandidateLayouts& knowledge, const MarkGrid& own,
                               RandomSource& rng);

    int TargetColumn() const { return targetColumn_; }
    int TargetRow() const { return targetRow_; }
    int TargetCell() const { return CellOf(targetColumn_, targetRow_); }
    float BestCoverage() const { return bestCoverage_; }

    // The last choice stands until the next one; 0 before the first.
    void SetTarget(int column, int row) { targetColumn_ = column; targetRow_ = row; }

private:
    void Take(int cell);

    int targetColumn_ = 0;
    int targetRow_ = 0;
    float bestCoverage_ = 0.0f;
};

}  // namespace kestrova::ai

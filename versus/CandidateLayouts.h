#pragma once
// The computer's knowledge of the player's grid: every layout of two aircraft
// that still agrees with its strikes, one per layer 1..2352 of the store, and
// the coverage map summed over them.
#include "LayoutLayers.h"

#include <array>
#include <vector>

namespace kestrova::versus {

class CandidateLayouts {
public:
    explicit CandidateLayouts(LayoutLayers& layers) : layers_(layers) {}

    // Lists the 2352 pairs i < j of placements that share no cell into layers
    // 1..2352, i rising, then j rising; the working layer ends empty. Expects
    // the candidate layers cleared. Sets liveLayouts.
    void BuildLayoutTable();

    // coverage(cell) = 0 + weight in layer 1 + weight in layer 2 + ... + layer 2352.
    void RecomputeCoverage();

    // Rules out the layouts that the strike's result contradicts, sets the
    // struck cell to 0 in those that stay, and recomputes the coverage.
    void LearnFromComputerStrike(int column, int row, StrikeResult result);

    double Coverage(int column, int row) const;
    double CoverageAt(int cell) const { return board9::IsCell(cell) ? coverage_[cell] : 0.0; }
    int LiveLayouts() const { return liveLayouts_; }

    // Between rounds nothing reads the knowledge; the count goes back to 0.
    void ForgetLiveLayouts() { liveLayouts_ = 0; }
    // Coverage back to 0 and no layer known to hold a layout (store cleared).
    void Reset();
    // Takes the candidate layers as they stand in the store: every layer that
    // holds a weight is live. For setting up positions by hand.
    void AdoptLayers();

private:
    LayoutLayers& layers_;
    std::array<double, board9::kCellCount> coverage_{};
    int liveLayouts_ = 0;
    // Layers that may still hold weights, rising. Every other candidate layer
    // is all zero, and adding its zeros changes no sum, so the coverage may
    // skip it and stay bit for bit the same.
    std::vector<int> occupied_;
};

}  // namespace kestrova::versus

#pragma once
// The computer's knowledge of the player's grid: every layout of two aircraft
// that still agrees with its strikes, one per layer 1..2352 of the store, and
// the coverage map summed over them.
//
// A round set up by BuildLayoutTable keeps the layouts as numbers of live
// layers and a mask of struck cells, and writes them into the store only when
// someone reads it; layers adopted from the store (positions set by hand) are
// worked on in the store itself. The sums are the same either way.
#include "LayoutLayers.h"

#include "game/StrikeResult.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kestrova::ai {

class CandidateLayouts final : private LayoutLayers::DeferredWriter {
public:
    explicit CandidateLayouts(LayoutLayers& layers) : layers_(layers) {}
    ~CandidateLayouts();
    CandidateLayouts(const CandidateLayouts&) = delete;
    CandidateLayouts& operator=(const CandidateLayouts&) = delete;

    // Lists the 2352 pairs i < j of placements that share no cell as layers
    // 1..2352, i rising, then j rising; the working layer ends empty. Sets
    // liveLayouts. The store's candidate layers are written when next read.
    void BuildLayoutTable();

    // coverage(cell) = 0 + weight in layer 1 + weight in layer 2 + ... + layer 2352.
    void RecomputeCoverage();

    // Rules out the layouts that the strike's result contradicts, sets the
    // struck cell to 0 in those that stay, and recomputes the coverage.
    void LearnFromComputerStrike(int column, int row, StrikeResult result);

    double Coverage(int column, int row) const;
    double CoverageAt(int cell) const { return IsCell(cell) ? coverage_[cell] : 0.0; }
    int LiveLayouts() const { return liveLayouts_; }

    // Between rounds nothing reads the knowledge; the count goes back to 0.
    void ForgetLiveLayouts() { liveLayouts_ = 0; }
    // Coverage back to 0 and no layer known to hold a layout (store cleared).
    void Reset();
    // Takes the candidate layers as they stand in the store: every layer that
    // holds a weight is live. For setting up positions by hand.
    void AdoptLayers();

    // The coverage of a fresh round, summed once per process.
    static const std::array<double, kCellCount>& StartingCoverage();

private:
    void WriteCandidateLayers(LayoutLayers& layers) override;
    void LearnInStore(int cell, StrikeResult result);
    void LearnFromTable(int cell, StrikeResult result);

    LayoutLayers& layers_;
    std::array<double, kCellCount> coverage_{};
    int liveLayouts_ = 0;
    // Layers that may still hold weights, rising. Every other candidate layer
    // is all zero, and adding its zeros changes no sum, so the coverage may
    // skip it and stay bit for bit the same.
    std::vector<int> occupied_;
    // True while the layouts are the listed pairs, their weights taken from
    // the pair table with the struck cells at 0, and the store not yet written.
    bool fromTable_ = false;
    std::array<std::uint64_t, 2> struck_{};
};

}  // namespace kestrova::ai

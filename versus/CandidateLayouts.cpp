/*
 * Tracks which layouts of the player's aircraft are still possible and turns them into a weight
 * per cell. A table of pairs is written into the shared store, one layer each; every strike result
 * then clears the layers it contradicts, and the rest are summed again. The occupied list, live
 * count and coverage all mirror the store, so they must be refreshed whenever its layers change.
 */
#include "CandidateLayouts.h"

#include "PlacementNumber.h"

#include <cmath>

namespace kestrova::versus {

using board9::kCellCount;

void CandidateLayouts::Reset() {
    coverage_.fill(0.0);
    liveLayouts_ = 0;
    occupied_.clear();
}

void CandidateLayouts::AdoptLayers() {
    occupied_.clear();
    for (int layer = 1; layer <= kCandidateLayers; ++layer)
        if (!layers_.IsLayerEmpty(layer)) occupied_.push_back(layer);
    liveLayouts_ = static_cast<int>(occupied_.size());
    RecomputeCoverage();
}

// Leaves the coverage stale; the caller must follow with RecomputeCoverage.
void CandidateLayouts::BuildLayoutTable() {
    occupied_.clear();
    occupied_.reserve(kCandidateLayers);
    int next = 1;
    for (int i = 1; i <= kPlacementCount; ++i) {
        for (int j = i + 1; j <= kPlacementCount; ++j) {
            layers_.DrawPlacement(i, next);
            if (layers_.PlacementOverlaps(j, next)) {
                // An overlap reuses the layer number: if pair (1, 2) collides in layer 1,
                // placement 1 is erased and pair (1, 3) tries layer 1 again.
                layers_.ErasePlacement(i, next);
            } else {
                layers_.DrawPlacement(j, next);
                occupied_.push_back(next);
                ++next;
            }
        }
    }
    liveLayouts_ = next - 1;
}

void CandidateLayouts::RecomputeCoverage() {
    // Layer by layer with 81 running sums: each cell still receives its
    // weights in the order of the layers.
    double sums[kCellCount] = {};
    for (int layer : occupied_) {
        if (layer > kCandidateLayers) break;
        const double* w = layers_.Layer(layer);
        for (int cell = 0; cell < kCellCount; ++cell) sums[cell] += w[cell];
    }
    for (int cell = 0; cell < kCellCount; ++cell) coverage_[cell] = sums[cell];
}

void CandidateLayouts::LearnFromComputerStrike(int column, int row, StrikeResult result) {
    if (board9::OffGrid(column, row)) return;
    const int cell = board9::CellOf(column, row);
    std::size_t kept = 0;
    for (int layer : occupied_) {
        if (layers_.IsLayerEmpty(layer)) continue;  // ruled out before: left alone
        double& w = layers_.Layer(layer)[cell];
        bool ruledOut = false;
        switch (result) {
        case StrikeResult::Miss: ruledOut = w != 0.0; break;
        case StrikeResult::BodyHit: ruledOut = w == 0.0; break;
        // Only a fractional weight survives a head hit: 1.5 floors to 1 and stays, while 0 or 1
        // equals its floor and goes.
        case StrikeResult::HeadHit: ruledOut = std::floor(w) == w; break;
        }
        if (ruledOut) {
            layers_.ClearLayer(layer);
            --liveLayouts_;
            continue;
        }
        if (result != StrikeResult::Miss) w = 0.0;
        // Compacts in place: kept never passes the entry being read, and the rising order holds.
        occupied_[kept++] = layer;
    }
    occupied_.resize(kept);
    RecomputeCoverage();
}

double CandidateLayouts::Coverage(int column, int row) const {
    return board9::OffGrid(column, row) ? 0.0 : coverage_[board9::CellOf(column, row)];
}

}  // namespace kestrova::versus

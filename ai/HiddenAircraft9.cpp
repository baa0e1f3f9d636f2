/*
 * Hides the computer's two aircraft as weights in the hidden layer of the shared store and answers
 * strikes by reading those weights back. The two placement numbers are kept as well, so whether a
 * cell is covered can be told without the layer.
 */
#include "HiddenAircraft9.h"

#include "PlacementNumber.h"

#include <cmath>

namespace kestrova::ai {

namespace {
// Redraws until the number is in 1..120; after kRedrawLimit failures it settles for 1, so a broken
// source cannot hang the round start.
int DrawPlacementNumber(RandomSource& rng) {
    for (int attempt = 0; attempt < kRedrawLimit; ++attempt) {
        const int n = DrawWhole(rng, kPlacementCount, 1);
        if (IsPlacement(n)) return n;
    }
    return 1;
}
}  // namespace

void HiddenAircraft9::PlaceComputerAircraft(RandomSource& rng) {
    rng.Reseed();
    const int first = DrawPlacementNumber(rng);
    layers_.DrawPlacement(first, kHiddenLayer);
    int second = 0;
    for (int attempt = 0; attempt < kRedrawLimit && second == 0; ++attempt) {
        const int candidate = DrawPlacementNumber(rng);
        if (!layers_.PlacementOverlaps(candidate, kHiddenLayer)) second = candidate;
    }
    // If no random draw fitted, the lowest number that shares no cell with the first aircraft is
    // taken.
    for (int n = 1; second == 0 && n <= kPlacementCount; ++n)
        if (!layers_.PlacementOverlaps(n, kHiddenLayer)) second = n;
    layers_.DrawPlacement(second, kHiddenLayer);
    placements_ = {first, second};
}

StrikeResult HiddenAircraft9::HiddenResultAt(int column, int row) const {
    // Exact comparison works because DrawPlacement stores these very constants and nothing is
    // summed in this layer. Off the grid the weight is 0, hence a miss.
    const double w = layers_.Weight(column, row, kHiddenLayer);
    if (w == kHeadWeight) return StrikeResult::HeadHit;
    if (w == kBodyWeight) return StrikeResult::BodyHit;
    return StrikeResult::Miss;
}

bool HiddenAircraft9::IsComputerAircraftCell(int cell) const {
    if (!IsCell(cell)) return false;
    for (int n : placements_) {
        // Before the first round the numbers are 0, for which CellsOfPlacement would hand back the
        // cells of placement 1.
        if (!IsPlacement(n)) continue;
        for (int c : CellsOfPlacement(n))
            if (c == cell) return true;
    }
    return false;
}

std::string HiddenAircraft9::HiddenLayoutText() const {
    std::string text;
    for (int row = kGrid9.size; row >= 1; --row) {
        for (int column = 1; column <= kGrid9.size; ++column) {
            // Rounding turns the head's 1.00005 into 1, so head and body look alike in the text.
            text += std::to_string(std::lround(layers_.Weight(column, row, kHiddenLayer)));
            text += "  ";
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace kestrova::ai

#include "HiddenAircraft9.h"

#include "PlacementNumber.h"

#include <cmath>

namespace kestrova::ai {

namespace {
// Far beyond any real run of overlapping draws (each succeeds with a chance of
// at least 6 in 120); only a broken random source reaches it.
constexpr int kDrawLimit = 100000;

int DrawPlacementNumber(RandomSource& rng) {
    for (int attempt = 0; attempt < kDrawLimit; ++attempt) {
        const int n = DrawWhole(rng, kPlacementCount, 1);
        if (IsPlacement(n)) return n;
    }
    return 1;
}
}  // namespace

void HiddenAircraft9::PlaceComputerAircraft(RandomSource& rng) {
    rng.Reseed();
    const int a = DrawPlacementNumber(rng);
    layers_.DrawPlacement(a, kHiddenLayer);
    int b = 0;
    for (int attempt = 0; attempt < kDrawLimit && b == 0; ++attempt) {
        const int candidate = DrawPlacementNumber(rng);
        if (!layers_.PlacementOverlaps(candidate, kHiddenLayer)) b = candidate;
    }
    for (int n = 1; b == 0 && n <= kPlacementCount; ++n)
        if (!layers_.PlacementOverlaps(n, kHiddenLayer)) b = n;
    layers_.DrawPlacement(b, kHiddenLayer);
    placements_ = {a, b};
}

StrikeResult HiddenAircraft9::HiddenResultAt(int column, int row) const {
    const double w = layers_.Weight(column, row, kHiddenLayer);
    if (w == kHeadWeight) return StrikeResult::HeadHit;
    if (w == kBodyWeight) return StrikeResult::BodyHit;
    return StrikeResult::Miss;
}

bool HiddenAircraft9::IsComputerAircraftCell(int cell) const {
    if (!IsCell(cell)) return false;
    for (int n : placements_) {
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
            text += std::to_string(std::lround(layers_.Weight(column, row, kHiddenLayer)));
            text += "  ";
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace kestrova::ai

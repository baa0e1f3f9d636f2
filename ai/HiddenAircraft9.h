#pragma once
// The computer's own two aircraft, written into the hidden layer of the store:
// drawn at random at every round start, then asked what a strike earns and
// which cells they cover.
#include "LayoutLayers.h"

#include "game/RandomSource.h"
#include "game/StrikeResult.h"

#include <array>
#include <string>

namespace kestrova::ai {

class HiddenAircraft9 {
public:
    explicit HiddenAircraft9(LayoutLayers& layers) : layers_(layers) {}

    // Expects the hidden layer empty. Reseeds, draws the first placement, then
    // draws the second until it shares no cell with the first.
    void PlaceComputerAircraft(RandomSource& rng);

    StrikeResult HiddenResultAt(int column, int row) const;
    bool IsComputerAircraftCell(int cell) const;

    // The placements in the order drawn; 0 before the first round.
    const std::array<int, 2>& ComputerPlacements() const { return placements_; }

    // Nine lines, row 9 first, each cell's weight as a whole number followed
    // by two spaces, every line ending in CR LF.
    std::string HiddenLayoutText() const;

private:
    LayoutLayers& layers_;
    std::array<int, 2> placements_{};
};

}  // namespace kestrova::ai

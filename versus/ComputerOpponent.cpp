#include "ComputerOpponent.h"

namespace kestrova::versus {

void ComputerOpponent::SetUpComputerRound(RandomSource& rng) {
    // The candidate layers are listed afresh below and written out only if
    // read, so only the hidden layer needs clearing.
    candidates_.Reset();
    layers_.ClearLayer(kHiddenLayer);
    candidates_.BuildLayoutTable();
    candidates_.RecomputeCoverage();
    hidden_.PlaceComputerAircraft(rng);
}

}  // namespace kestrova::versus

#include "ComputerOpponent.h"

namespace kestrova::versus {

void ComputerOpponent::SetUpComputerRound(RandomSource& rng) {
    layers_.ClearAll();
    candidates_.Reset();
    candidates_.BuildLayoutTable();
    candidates_.RecomputeCoverage();
    hidden_.PlaceComputerAircraft(rng);
}

}  // namespace kestrova::versus

#pragma once
// The computer's own aircraft of a round on the 7x7 grid.
#include "game/Aircraft.h"
#include "game/RandomSource.h"

namespace kestrova::ai {

// Four draws in this order: a number 1..100, the orientation, the head's
// column and row. From 20 on the head stands in the two rows or columns
// nearest the edge the nose points at; below 20 anywhere legal.
Aircraft PlaceHiddenAircraft(RandomSource& random);

}  // namespace kestrova::ai

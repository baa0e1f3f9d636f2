#pragma once
// The 9x9 grid and placement-cross widgets of the two-aircraft screens.
#include "MarkColours9.h"

#include "shell/CellGrid.h"
#include "shell/PlacementCross.h"

namespace kestrova::board9 {

inline CellGrid* MakeGrid9(const QString& prefix, int cellSize, QWidget* parent) {
    return new CellGrid(kGrid9, prefix, cellSize, &MarkColour9, parent);
}

inline PlacementCross* MakeCross9(int aircraft, QWidget* parent) {
    return new PlacementCross(aircraft, PlacementCross::TwoAircraftLayout(aircraft), parent);
}

}  // namespace kestrova::board9

#pragma once
// The 9x9 grid and placement-cross widgets of the two-aircraft screens.
#include "CellGrid.h"
#include "PlacementCross.h"

namespace kestrova::gui {

inline CellGrid* MakeGrid9(const QString& prefix, int cellSize, QWidget* parent) {
    return new CellGrid(kGrid9, prefix, cellSize, MarkPalette::TwoAircraft, parent);
}

inline PlacementCross* MakeCross9(int aircraft, QWidget* parent) {
    return new PlacementCross(aircraft, PlacementCross::TwoAircraftLayout(aircraft), parent);
}

}  // namespace kestrova::gui

#pragma once
// The colours of the marks in the one-aircraft game.
#include "game/Aircraft.h"

#include <QColor>

namespace kestrova::gui {

// Unmarked is the system's button-face colour.
QColor MarkColour7(CellMark mark);

}  // namespace kestrova::gui

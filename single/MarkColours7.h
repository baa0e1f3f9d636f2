#pragma once
// The colours of the marks in the one-aircraft game.
#include "Aircraft.h"

#include <QColor>

namespace kestrova {

// Unmarked is the system's button-face colour.
QColor MarkColour7(CellMark mark);

}  // namespace kestrova

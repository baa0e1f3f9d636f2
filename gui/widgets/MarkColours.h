#pragma once
// The colours of the marks: one set for the one-aircraft game, one for both
// two-aircraft games. An unmarked cell has the system's button face.
#include "game/CellMark.h"

#include <QColor>

namespace kestrova::gui {

enum class MarkPalette { OneAircraft, TwoAircraft };

QColor MarkColour(MarkPalette palette, CellMark mark);

}  // namespace kestrova::gui

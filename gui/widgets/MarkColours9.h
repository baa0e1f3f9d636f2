#pragma once
// The colours of the 9x9 grids' marks.
#include "game/Aircraft.h"

#include <QColor>

namespace kestrova::gui {

// Unmarked is the system's button face; the rest are fixed.
QColor MarkColour9(CellMark mark);

inline const QColor kHeadHitColour{80, 50, 150};
inline const QColor kBodyHitColour{255, 0, 0};
inline const QColor kMissColour{0, 255, 255};

}  // namespace kestrova::gui

/*
 * Maps a mark to its colour with a switch; the colours of hits and misses are the header's
 * constants, which other code can use directly.
 */
#include "MarkColours9.h"

#include <QApplication>
#include <QPalette>

namespace kestrova::gui {

QColor MarkColour9(CellMark mark) {
    switch (mark) {
    case CellMark::Intact: return QColor(50, 150, 0);
    case CellMark::StruckHead: return kHeadHitColour;
    case CellMark::StruckBody: return kBodyHitColour;
    case CellMark::Missed: return kMissColour;
    case CellMark::Revealed: return QColor(0, 0, 0);
    case CellMark::Unmarked:
    default: return QApplication::palette().color(QPalette::Button);
    }
}

}  // namespace kestrova::gui

/*
 * Maps a mark to its colour with a plain switch; both struck marks share one red, and an unmarked
 * cell follows the application's current button colour.
 */
#include "MarkColours7.h"

#include <QApplication>
#include <QPalette>

namespace kestrova::gui {

QColor MarkColour7(CellMark mark) {
    switch (mark) {
    case CellMark::Intact: return QColor(0, 0, 255);
    case CellMark::StruckHead:
    case CellMark::StruckBody: return QColor(255, 0, 0);
    case CellMark::Missed: return QColor(0, 255, 0);
    case CellMark::Revealed: return QColor(0, 192, 192);
    case CellMark::Unmarked:
    default: return QApplication::palette().color(QPalette::Button);
    }
}

}  // namespace kestrova::gui

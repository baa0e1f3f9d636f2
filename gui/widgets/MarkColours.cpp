/*
 * Picks a mark's colour from one of two fixed rows, except that an unmarked cell takes the
 * application palette's button colour at the time of the call.
 */
#include "MarkColours.h"

#include <QApplication>
#include <QPalette>

namespace kestrova::gui {

namespace {

struct Colours {
    // The rows below are filled by position, so their order must follow this one.
    QRgb intact, head, body, missed, revealed;
};

// One row per palette.
constexpr Colours kColours[] = {
    {qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 192, 192)},
    {qRgb(50, 150, 0), qRgb(80, 50, 150), qRgb(255, 0, 0), qRgb(0, 255, 255), qRgb(0, 0, 0)},
};

}  // namespace

QColor MarkColour(MarkPalette palette, CellMark mark) {
    // Any value but OneAircraft reads row 1; a further palette needs a row and a change here.
    const Colours& c = kColours[palette == MarkPalette::OneAircraft ? 0 : 1];
    switch (mark) {
    case CellMark::Intact: return QColor(c.intact);
    case CellMark::StruckHead: return QColor(c.head);
    case CellMark::StruckBody: return QColor(c.body);
    case CellMark::Missed: return QColor(c.missed);
    case CellMark::Revealed: return QColor(c.revealed);
    case CellMark::Unmarked:
    default: return QApplication::palette().color(QPalette::Button);
    }
}

}  // namespace kestrova::gui

#pragma once
// Small builders for the fixed labels of the game screens.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace kestrova::gui {

// A text label at a fixed place; an empty name leaves the objectName unset.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                  QRect geometry, Qt::Alignment align = Qt::AlignCenter);

// A plain bar of one colour (colour keys, dividing lines).
QLabel* MakeBar(QWidget* parent, const QString& name, const QColor& colour, QRect geometry);

}  // namespace kestrova::gui

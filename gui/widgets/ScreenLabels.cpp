/*
 * Creates labels at absolute positions, outside any layout, and leaves their ownership to the
 * given parent.
 */
#include "ScreenLabels.h"

#include <QLabel>
#include <QPalette>

namespace kestrova::gui {

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                  QRect geometry, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    l->setFont(font);
    l->setAlignment(align);
    l->setGeometry(geometry);
    return l;
}

QLabel* MakeBar(QWidget* parent, const QString& name, const QColor& colour, QRect geometry) {
    auto* bar = new QLabel(parent);
    bar->setObjectName(name);
    bar->setGeometry(geometry);
    // Without this the label would not paint its Window colour, and the bar, having no text, would
    // be invisible.
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, colour);
    bar->setPalette(p);
    return bar;
}

}  // namespace kestrova::gui

/*
 * Gives buttons plain filled pixmaps, and a screen a hidden label that it owns as its Qt parent.
 */
#include "Decoration.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace kestrova {

void ApplyRoundOutline(QWidget*, int, int) {}

QLabel* LoadPictureHolder(QWidget* screen, const QString&) {
    auto* holder = new QLabel(screen);
    holder->setObjectName(QStringLiteral("Pic1"));
    holder->hide();
    return holder;
}

void TileBackground(QWidget*, QLabel*) {}

QPixmap StartButtonPicture() {
    QPixmap p(56, 55);
    // A new QPixmap starts with undefined contents, so it has to be filled.
    p.fill(Qt::darkRed);
    return p;
}

QPixmap PlacementButtonPicture(PlacementPicture, int width, int height) {
    QPixmap p(width, height);
    p.fill(Qt::white);
    return p;
}

}  // namespace kestrova

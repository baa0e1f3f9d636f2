/*
 * Draws a picture as a fan of lines from one fixed point, each in the colour of the pixel it ends
 * on. Columns go left to right and rows top down, and later lines cover earlier ones, so the order
 * shapes the image. Background lines finish the right and bottom edges.
 */
#include "SplashReveal.h"

#include <QPainter>

namespace kestrova {

bool SplashReveal(QImage& canvas, const QImage& picture, QPoint origin, QPoint offset, QColor background,
                  const SplashRevealHooks& hooks) {
    // RGB32 stores a pixel as one QRgb, which the cast in colourAt relies on.
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const int W = source.width();
    const int H = source.height();
    const QPoint o = origin;
    // Outside the picture (column W, row H) a pixel reads as the background;
    // those lines are drawn over in the background colour anyway.
    auto colourAt = [&](int x, int y) -> QRgb {
        if (x < 0 || y < 0 || x >= W || y >= H) return background.rgb();
        return reinterpret_cast<const QRgb*>(source.constScanLine(y))[x];
    };

    QPen pen(background, 1);
    pen.setCapStyle(Qt::SquareCap);
    for (int x = 0; x <= W; ++x) {
        // Asked before each column, the first too; a false leaves the canvas partly drawn.
        if (hooks.betweenColumns && !hooks.betweenColumns()) return false;
        {
            // This scope ends the painter before columnDrawn runs, so the hook can use the canvas.
            QPainter p(&canvas);
            p.setRenderHint(QPainter::Antialiasing, false);
            for (int y = 0; y <= H; ++y) {
                pen.setColor(QColor::fromRgb(colourAt(x, y)));
                p.setPen(pen);
                p.drawLine(o, QPoint(x + offset.x(), y + offset.y()));
            }
            pen.setColor(background);
            p.setPen(pen);
            p.drawLine(o, QPoint(x + offset.x(), H + offset.y()));
        }
        if (hooks.columnDrawn) hooks.columnDrawn(x);
    }
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, false);
    pen.setColor(background);
    p.setPen(pen);
    for (int y = 0; y <= H; ++y) p.drawLine(o, QPoint(W + offset.x(), y + offset.y()));
    return true;
}

}  // namespace kestrova

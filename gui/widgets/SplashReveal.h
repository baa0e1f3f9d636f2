#pragma once
// The splash's sweeping fan of lines. For every column x from 0 to W and
// every row y from 0 to H (both ends included, W x H the picture's size) a
// line runs from the origin to (x, y) in the colour of the picture's pixel
// there; each column ends with a line to (x, H) in the background colour, and
// the whole ends with lines to (W, y) in the background colour. Every pixel
// of the picture is last painted by the line that ends on it, so the canvas
// finally shows the picture. All of it is in the picture's units: a picture
// and canvas of device pixel ratio 2 get the same fan, and end with the
// picture's own pixels.
#include <QColor>
#include <QImage>
#include <QPoint>

#include <functional>

namespace kestrova::gui {

struct SplashRevealHooks {
    // Runs before every column (pending events); false stops the reveal at once.
    std::function<bool()> betweenColumns;
    // Runs after a column has been drawn (to show it).
    std::function<void(int column)> columnDrawn;
};

// Returns true when it ran to its end, false when stopped between columns.
bool SplashReveal(QImage& canvas, const QImage& picture, QPoint origin, QPoint offset, QColor background,
                  const SplashRevealHooks& hooks = {});

}  // namespace kestrova::gui

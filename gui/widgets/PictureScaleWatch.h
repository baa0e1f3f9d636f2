#pragma once
// Keeps a window's pictures at the pixels of its screen: the pictures are
// loaded for the window's device pixel ratio, and loaded again when the
// window comes to a screen whose ratio asks for another picture scale
// (moved to another monitor, or shown on one other than it was made for).
#include <QWidget>

#include <functional>

namespace kestrova::gui {

// Runs reload with the window's new device pixel ratio each time its picture
// scale changes; the first scale is the one of the ratio at this call.
void WatchPictureScale(QWidget* window, std::function<void(qreal devicePixelRatio)> reload);

}  // namespace kestrova::gui

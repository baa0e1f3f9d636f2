#pragma once
// Shrinking a window that is larger than the free area of its display. The
// screens are laid out at fixed places at full size; a fit multiplies every
// place, size and font of the window by one factor, so that the window keeps
// its proportions, its text is set afresh in the smaller size (crisp, not a
// shrunken picture of it), and a click lands on the control drawn there. A
// window that fits is never touched.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace kestrova::gui {

// The smallest factor a fit goes down to; below it the text cannot be read.
inline constexpr double kSmallestFit = 0.4;

// The factor that makes a window of fullSize, inside that frame, fit the free
// area: 1 when it fits as it is, else the larger of kSmallestFit and the
// share of the free area left to the window (the frame does not shrink).
double FitScale(const QSize& fullSize, const QMargins& frame, const QRect& freeArea);

// Lays the window out at scale times its full size; 1 gives it back exactly
// as it was built. The full-size layout is read from the window the first
// time it is scaled, so call this once every control is in its place.
void ScaleWindow(QWidget* window, double scale);

// The factor the window is laid out at now: 1 for one that was never scaled.
double WindowScale(const QWidget* window);

// The window's size at full scale.
QSize FullWindowSize(const QWidget* window);

// A length of the full-size layout at the window's scale (1 leaves it).
int Scaled(const QWidget* window, int length);

// Scales the window (a top-level one) so that it and the given frame fit the
// free area of its display, or back to full size when it fits as built.
void FitToDisplay(QWidget* window, const QMargins& frame);

}  // namespace kestrova::gui

#pragma once
// Looks shared by the screens: centring a window on its display, the round
// start button's outline, the tiled background, and the pictures on the
// start and placement buttons.
#include <QIcon>
#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

class QLabel;
class QRegion;
class QWidget;

namespace kestrova::gui {

// Clip a window to a rounded rectangle with corner ellipses of a x b pixels
// (at full size; a fitted window's outline shrinks with it); it is then
// drawn and clicked only inside the outline.
void ApplyRoundOutline(QWidget* window, int cornerWidth, int cornerHeight);

// The pixels of that outline: those whose centre lies inside it. Corners
// larger than the rectangle shrink to it (56 x 55 with 100 x 100 corners is
// the inscribed ellipse).
QRegion RoundRectRegion(int width, int height, int cornerWidth, int cornerHeight);

// A hidden picture holder (objectName "Pic1") on the screen, sized to the
// picture loaded from the program's folder; empty when the file is missing.
QLabel* LoadPictureHolder(QWidget* screen, const QString& relativeFile);

// Tile the holder's picture over the screen's background, once.
void TileBackground(QWidget* screen, QLabel* holder);

// Where a window frame of the given size goes when centred on a display: its
// centre on the display's centre, then moved into the free area (without
// panels) as far as it fits. A frame larger than the free area keeps its
// top-left corner inside it, so the title bar and menu bar stay reachable.
QPoint CentredFramePosition(const QRect& display, const QRect& freeArea, const QSize& frame);

// The frame around a window's client area: its own once shown, else the one
// last seen on a shown window with a title bar; none for a window without
// a border. known is false while only a guess of none is left.
QMargins FrameMargins(const QWidget* window, bool* known = nullptr);

// Moves a window so that its frame is centred on its display (top = display
// height / 2 - frame height / 2, left likewise), kept inside the free area;
// centred again once the window manager has given a first frame. A window
// with a title bar whose frame is larger than the free area is first shrunk
// to fit it (Fit.h), fitted again once its frame is known, and again when
// the free area changes or the window goes to another display.
void CentreOnDisplay(QWidget* window);

// Artwork of the round start button (56 x 55), at scale pixels per unit
// (device pixel ratio scale).
QPixmap StartButtonPicture(int scale = 1);

enum class PlacementPicture { Up, Left, Right, Down, Rotate };
// Artwork of a placement button, drawn to the given size on white, at scale
// pixels per unit.
QPixmap PlacementButtonPicture(PlacementPicture which, int width, int height, int scale = 1);
// The same as an icon with both scales, so it is sharp at device pixel ratio 2.
QIcon PlacementButtonIcon(PlacementPicture which, int width, int height);

}  // namespace kestrova::gui

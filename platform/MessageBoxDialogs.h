#pragma once
#include "Services.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace kestrova::platform {

// Where a box's frame goes over a screen's "boxArea" (the rectangle, on the
// display, that the screen keeps clear of its grids): centred on it, its left
// edge no further left than the area's, and inside the display's free area.
QPoint BoxPosition(const QRect& area, const QSize& frame, const QRect& freeArea);

// QMessageBox without an icon or the room for one, text and buttons centred;
// the caption is the application's title. A parent screen with a QRect
// property "boxArea" (in its own coordinates) gets its boxes placed there.
class MessageBoxDialogs final : public Dialogs {
public:
    Answer Show(QWidget* parent, const QString& text, bool withCancel) override;
};

// Leaves the process at once, as the game's "退出" asks.
class ImmediateExit final : public ProgramExit {
public:
    void EndProgram() override;
};

}  // namespace kestrova::platform

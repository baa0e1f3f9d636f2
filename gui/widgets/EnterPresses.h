#pragma once
// Enter (or the keypad's Enter) presses a button as Space does.
#include <QAbstractButton>
#include <QKeyEvent>

namespace kestrova::gui {

inline bool PressOnEnter(QAbstractButton* button, QKeyEvent* event) {
    if ((event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) ||
        (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    event->accept();
    button->click();
    return true;
}

}  // namespace kestrova::gui

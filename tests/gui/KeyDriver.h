#pragma once
// What the keyboard tests do to a screen: keys go where the keyboard focus
// is, Tab walks to a control, the arrows walk a grid's focus cell to a cell;
// and a watch that counts every mouse event, so a test can show it used none.
#include "gui/widgets/CellGrid.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kestrova::gui {

// Brings the window to the front, as a player does before typing.
inline bool Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 5000);
}

// One key to the widget with the keyboard focus.
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
    QTest::keyClick(focus, key, modifiers);
}

// Tab until target has the focus: at most one round of the window's chain.
inline bool TabTo(const QWidget* target, bool backwards = false) {
    for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return false;
        QTest::keyClick(focus, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return QApplication::focusWidget() == target;
}

// Walks the focused grid's focus cell to the cell: to the top-left corner,
// then down and right, checking each step lands where it should.
inline void WalkTo(CellGrid* grid, int cell) {
    ASSERT_EQ(QApplication::focusWidget(), grid);
    const GridGeometry& g = grid->Geometry();
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(grid->FocusCell(), g.CellOf(1, g.size));
    for (int row = g.size; row > g.RowOf(cell); --row) QTest::keyClick(grid, Qt::Key_Down);
    for (int column = 1; column < g.ColumnOf(cell); ++column) QTest::keyClick(grid, Qt::Key_Right);
    ASSERT_EQ(grid->FocusCell(), cell);
    EXPECT_TRUE(grid->FocusCellShown());
}

// Counts the mouse events the application delivers while it lives.
class MouseWatch : public QObject {
public:
    MouseWatch() { qApp->installEventFilter(this); }
    ~MouseWatch() override { qApp->removeEventFilter(this); }
    int Events() const { return events_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: ++events_; break;
        default: break;
        }
        return false;
    }

private:
    int events_ = 0;
};

}  // namespace kestrova::gui

#pragma once
// What the screen tests do to a screen, as a player would: find a control by
// its name (a missing one fails the test), click it with the mouse, trigger a
// menu item, read a label, strike a cell of the target grid.
#include "gui/widgets/CellLabel.h"

#include <QAction>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kestrova::gui {

// The child of parent with that objectName, at any depth; a missing one fails
// the test and gives null.
template <class T = QWidget>
T* Child(const QObject* parent, const QString& name) {
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    EXPECT_NE(found, nullptr) << "no " << name.toStdString();
    return found;
}

// A plain window with a screen's name, standing in for a screen the test
// only moves to and from.
inline QWidget* StandIn(const QString& name) {
    auto* w = new QWidget;
    w->setObjectName(name);
    return w;
}

// Drives one screen; it forgets a screen that has been deleted.
class ScreenDriver {
public:
    explicit ScreenDriver(QWidget* screen = nullptr) : screen_(screen) {}

    void Drive(QWidget* screen) { screen_ = screen; }

    template <class T = QWidget>
    T* Find(const QString& name) const {
        return Child<T>(screen_.data(), name);
    }
    QString Text(const QString& label) const {
        const QLabel* l = Find<QLabel>(label);
        return l ? l->text() : QString();
    }
    // A left click in the middle of the control.
    void Click(const QString& name) const { ClickOn(Find(name)); }
    void Trigger(const QString& item) const {
        if (QAction* a = Find<QAction>(item)) a->trigger();
    }
    bool Checked(const QString& item) const {
        const QAction* a = Find<QAction>(item);
        return a && a->isChecked();
    }
    CellLabel* Own(int cell) const { return Find<CellLabel>(QStringLiteral("lblCube_%1").arg(cell)); }
    CellLabel* Target(int cell) const { return Find<CellLabel>(QStringLiteral("lblCube1_%1").arg(cell)); }
    // A left click on a cell of the target grid.
    void Strike(int cell) const { ClickOn(Target(cell)); }

private:
    static void ClickOn(QWidget* w) {
        if (w) QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    QPointer<QWidget> screen_;
};

}  // namespace kestrova::gui

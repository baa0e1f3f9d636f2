#include "MessageBoxDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kestrova::platform {

namespace {

// A box with its text and buttons centred, placed over the parent's
// "boxArea" (a rectangle in the parent's own coordinates) when it has one.
class CentredBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // Without an icon QMessageBox still keeps an indented column for one:
    // the text takes the whole width instead, centred, as the buttons are.
    void DropIconColumn() {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!grid || !label) return;
        for (int i = grid->count() - 1; i >= 0; --i)
            if (grid->itemAt(i)->spacerItem()) delete grid->takeAt(i);
        grid->removeWidget(label);
        grid->addWidget(label, 0, 0, 1, grid->columnCount());
        label->setAlignment(Qt::AlignCenter);
        if (auto* buttons = findChild<QDialogButtonBox*>()) buttons->setCenterButtons(true);
        // Wide enough for the caption beside the window manager's buttons.
        const int captionRoom = fontMetrics().horizontalAdvance(windowTitle()) + 140;
        grid->addItem(new QSpacerItem(captionRoom, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
        grid->invalidate();
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sizes the box and centres it on the parent
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (event->spontaneous() || !owner) return;
        const QVariant area = owner->property("boxArea");
        if (!area.isValid() || area.toRect().isEmpty()) return;
        // The box's frame is not known before it is shown; its owner's is the same kind.
        const QMargins frame = owner->windowHandle() ? owner->windowHandle()->frameMargins() : QMargins();
        const QSize outer = size().grownBy(frame);
        const QRect free = owner->screen() ? owner->screen()->availableGeometry() : QRect();
        const QPoint at = BoxPosition(QRect(owner->mapToGlobal(area.toRect().topLeft()), area.toRect().size()), outer, free);
        move(at);
    }
};

}  // namespace

QPoint BoxPosition(const QRect& area, const QSize& frame, const QRect& freeArea) {
    int x = area.x() + (area.width() - frame.width()) / 2;
    int y = area.y() + (area.height() - frame.height()) / 2;
    x = std::max(x, area.x());  // wider than the area: it starts where the area does
    if (freeArea.isValid()) {
        x = std::max(std::min(x, freeArea.x() + freeArea.width() - frame.width()), freeArea.x());
        y = std::max(std::min(y, freeArea.y() + freeArea.height() - frame.height()), freeArea.y());
    }
    return {x, y};
}

Answer MessageBoxDialogs::Show(QWidget* parent, const QString& text, bool withCancel) {
    CentredBox box(parent);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setIcon(QMessageBox::NoIcon);
    box.setText(text);
    box.setAccessibleDescription(text);  // read out as the box opens
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    if (withCancel) cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel ? cancel : ok);
    box.DropIconColumn();
    box.exec();
    return box.clickedButton() == cancel && cancel ? Answer::Cancel : Answer::Ok;
}

void ImmediateExit::EndProgram() {
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace kestrova::platform

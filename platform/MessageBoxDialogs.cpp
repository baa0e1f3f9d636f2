#include "MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace kestrova {

Answer MessageBoxDialogs::Show(QWidget* parent, const QString& text, bool withCancel) {
    QMessageBox box(parent);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setIcon(QMessageBox::NoIcon);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    if (withCancel) cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel ? cancel : ok);
    box.exec();
    return box.clickedButton() == cancel && cancel ? Answer::Cancel : Answer::Ok;
}

void ImmediateExit::EndProgram() {
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace kestrova

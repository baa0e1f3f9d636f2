#pragma once
#include "Services.h"

namespace kestrova {

// QMessageBox without an icon; the caption is the application's title.
class MessageBoxDialogs final : public Dialogs {
public:
    Answer Show(QWidget* parent, const QString& text, bool withCancel) override;
};

// Leaves the process at once, as the game's "退出" asks.
class ImmediateExit final : public ProgramExit {
public:
    void EndProgram() override;
};

}  // namespace kestrova

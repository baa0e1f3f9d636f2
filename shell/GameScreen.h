#pragma once
// What the three game screens share with the shell: leaving for the menu, the
// close box, help, quitting, and the "开启声音" switch.
#include "Screens.h"

#include <QMainWindow>

class QAction;
class QMenu;

namespace kestrova {

class GameScreen : public QMainWindow {
    Q_OBJECT
public:
    GameScreen(ScreenId self, ScreenId help, QWidget* parent = nullptr);

    ScreenId Id() const { return self_; }

protected:
    // Hide this screen with its game kept, and show the main menu.
    void HideToMenu();
    // Show this screen's help and hide this screen behind it.
    void ShowHelp();
    // End the program at once, without the closing screen.
    void QuitProgram();

    // Adds the checked item "开启声音" (mnuOpenWav) to a menu; a click inverts
    // its check mark and sets SoundOff from it.
    QAction* AddSoundItem(QMenu* menu);
    // Load step: SoundOff = not (check mark).
    void ApplySoundSwitch();

    // Close steps: show the main menu; the screen goes with its state.
    void closeEvent(QCloseEvent* event) override;

private:
    ScreenId self_;
    ScreenId help_;
    QAction* soundItem_ = nullptr;
};

}  // namespace kestrova

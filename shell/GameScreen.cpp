/*
 * Moves between a game screen, its help and the main menu through Screens, by the two ids given at
 * construction. The sound switch is set in two ways: by clicks on the menu item, and by
 * ApplySoundSwitch(), which reads the check mark again.
 */
#include "GameScreen.h"

#include "Sound.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

namespace kestrova {

GameScreen::GameScreen(ScreenId self, ScreenId help, QWidget* parent)
    : QMainWindow(parent), self_(self), help_(help) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void GameScreen::HideToMenu() {
    Screens::Instance().Hide(self_);
    Screens::Instance().OpenOrShow(ScreenId::frmBegin);
}

void GameScreen::ShowHelp() {
    Screens::Instance().OpenOrShow(help_);
    Screens::Instance().Hide(self_);
}

void GameScreen::QuitProgram() { Screens::Instance().EndProgram(); }

QAction* GameScreen::AddSoundItem(QMenu* menu) {
    soundItem_ = menu->addAction(QStringLiteral("开启声音"));
    soundItem_->setObjectName(QStringLiteral("mnuOpenWav"));
    soundItem_->setCheckable(true);
    soundItem_->setChecked(true);
    // triggered comes from a user's action, not from setChecked(), so the check mark set above
    // does not touch the switch.
    connect(soundItem_, &QAction::triggered, this, [](bool checked) { SetSoundOff(!checked); });
    return soundItem_;
}

void GameScreen::ApplySoundSwitch() {
    if (soundItem_) SetSoundOff(!soundItem_->isChecked());
}

void GameScreen::closeEvent(QCloseEvent* event) {
    Screens::Instance().OpenOrShow(ScreenId::frmBegin);
    event->accept();
}

}  // namespace kestrova

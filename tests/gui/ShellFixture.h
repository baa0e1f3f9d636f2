#pragma once
// A fresh program for every test: the real screens on the offscreen
// platform, the platform doubles, and the two games replaced by probes that
// leave the way the game screens do.
#include "ScreenDriver.h"

#include "tests/support/TestServices.h"

#include "gui/screens/GameScreen.h"
#include "gui/screens/Screens.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <string>

class QAbstractButton;
class QAction;

namespace kestrova::gui {

using namespace kestrova::platform;

// Stands in for frm77 and form5: return button, "退出", help and the sound
// item, wired through GameScreen exactly as the games do.
class ProbeGame : public GameScreen {
    Q_OBJECT
public:
    ProbeGame(ScreenId self, ScreenId help, const QString& name, const QString& backButton, const QString& exitItem,
              const QString& helpItem);
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    FakeServices& fakes() { return TestServices(); }
    Screens& screens() { return Screens::Instance(); }

    // Runs one step written as "<verb> <screen> [<control>]":
    //   open S           open-or-show S
    //   click S C        click button C on S
    //   menu S A         trigger menu item A on S
    //   closebox S       the window's close box
    //   tick S           one tick of S's first timer (frmFirst, frmNoStart, frmEnd's wipe)
    //   endtick frmEnd   one tick of the end timer
    //   splashclick      a click on the splash
    //   mark S           remember that S's game is in progress (any open screen)
    void Run(const std::string& step);
    void RunAll(const std::vector<std::string>& steps);

    QWidget* Open(ScreenId id);
    QWidget* Find(ScreenId id) const { return Screens::Instance().Find(id); }
    QStringList Visible() const;  // names of the shown screens, in ScreenId order
    bool Marked(ScreenId id) const;

    // Stops every running screen timer, so that only the test's ticks count.
    void StopTimers();
    // Deletes the screens that were closed.
    static void FlushDeletes();

    static ScreenId IdOf(const std::string& name);
    static QString NameOf(ScreenId id);
};

}  // namespace kestrova::gui

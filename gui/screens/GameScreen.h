#pragma once
// What the three game screens share with the shell: leaving for the menu, the
// close box, help, quitting, the "开启声音" switch, and the menus' shortcuts
// (开始 Ctrl+N or F2, 退出 Ctrl+Q, levels Ctrl+1 to Ctrl+3, sound Ctrl+M).
#include "Screens.h"

#include "game/Answer.h"
#include "game/PlacementAction.h"
#include "game/Level.h"
#include "game/StrikeResult.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <string>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace kestrova {
class Match;
}

namespace kestrova::gui {

class CellGrid;

class GameScreen : public QMainWindow {
    Q_OBJECT
public:
    GameScreen(ScreenId self, ScreenId help, QWidget* parent = nullptr);

protected:
    // Hide this screen with its game kept, and show the main menu.
    void HideToMenu();
    // Show this screen's help and hide this screen behind it.
    void ShowHelp();
    // End the program at once, without the closing screen.
    void QuitProgram();

    // Adds the checked item "开启声音" (mnuOpenWav) to a menu; a click inverts
    // its check mark and sets SoundOff from it.
    void AddSoundItem(QMenu* menu);
    // On opening: SoundOff = not (check mark).
    void ApplySoundSwitch();

    // The menu "开始" with the items "开始" (start) and, after a separator,
    // "退出", named as given; "退出" ends the program at once.
    QMenu* AddStartMenu(QMenuBar* bar, const QString& startName, const QString& exitName,
                        std::function<void()> start);

    // The menu "设置等级" with the items 低等 (MnuD), 中等 (MnuZ) and 高等
    // (MnuG), one of the three checked. A click asks choose(level) and then
    // sets the check marks from what it returns, so a refused choice leaves
    // them as they were.
    QMenu* AddLevelMenu(QMenuBar* bar, std::function<Level(Level)> choose);
    void ShowLevelMarks(Level level);
    // Greyed while a round runs.
    void EnableLevelItems(bool enabled);
    // The start button and the start menu item, which do nothing during a round.
    void EnableStart(QWidget* button, bool enabled);

    // The own grid's placement keys: the same moves as the crosses, while the
    // match lets the aircraft be placed; the focus cell follows the chosen head.
    void WirePlacementKeys(CellGrid* own, int aircraftCount, std::function<const Match&()> match,
                           std::function<void(int, PlacementAction)> move);

    // The game views' common answers: a box of the process-wide dialogs, a cue.
    Answer AskBox(const std::string& text, bool withCancel);
    static void PlayCueOf(StrikeResult result);

    // Closing shows the main menu; the screen goes with its state.
    void closeEvent(QCloseEvent* event) override;

private:
    ScreenId self_;
    ScreenId help_;
    QAction* soundItem_ = nullptr;
    QAction* startItem_ = nullptr;
    std::array<QAction*, 3> levelItems_{};
    QActionGroup* levelGroup_ = nullptr;
};

}  // namespace kestrova::gui

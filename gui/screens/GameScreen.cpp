/*
 * Gives the game screens their common menus, navigation and answers, while the rules of a game
 * stay with the derived screen. A derived screen calls the Add functions to build its menus and
 * passes in callbacks for starting, choosing a level and moving aircraft. The items made there are
 * kept in members, which the later Enable, Show and Apply calls act on; those calls skip items
 * that were not added. Moves between windows go through the shared Screens object.
 */
#include "GameScreen.h"

#include "gui/widgets/CellGrid.h"
#include "gui/widgets/Sound.h"

#include "game/Match.h"

#include "platform/Services.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace kestrova::gui {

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

void GameScreen::AddSoundItem(QMenu* menu) {
    soundItem_ = menu->addAction(QStringLiteral("开启声音"));
    soundItem_->setObjectName(QStringLiteral("mnuOpenWav"));
    soundItem_->setCheckable(true);
    soundItem_->setChecked(true);
    soundItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // A checkable action flips its mark before it emits triggered, so checked is already the new
    // state and SoundOff is its inverse.
    connect(soundItem_, &QAction::triggered, this, [](bool checked) { SetSoundOff(!checked); });
}

void GameScreen::ApplySoundSwitch() {
    // A screen that never added the sound item leaves the switch as it is.
    if (soundItem_) SetSoundOff(!soundItem_->isChecked());
}

QMenu* GameScreen::AddStartMenu(QMenuBar* bar, const QString& startName, const QString& exitName,
                                std::function<void()> start) {
    QMenu* menu = bar->addMenu(QStringLiteral("开始"));
    QAction* startItem = menu->addAction(QStringLiteral("开始"));
    startItem->setObjectName(startName);
    startItem->setShortcuts({QKeySequence(QKeySequence::New), QKeySequence(Qt::Key_F2)});
    connect(startItem, &QAction::triggered, this, std::move(start));
    startItem_ = startItem;
    menu->addSeparator();
    QAction* exitItem = menu->addAction(QStringLiteral("退出"));
    exitItem->setObjectName(exitName);
    exitItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exitItem, &QAction::triggered, this, [this] { QuitProgram(); });
    return menu;
}

QMenu* GameScreen::AddLevelMenu(QMenuBar* bar, std::function<Level(Level)> choose) {
    QMenu* menu = bar->addMenu(QStringLiteral("设置等级"));
    // One of three: the menu shows radio marks.
    levelGroup_ = new QActionGroup(menu);
    levelGroup_->setExclusive(true);
    struct Item {
        const char* name;
        const char* text;
        Level level;
    };
    const Item items[] = {{"MnuD", "低等", Level::Low}, {"MnuZ", "中等", Level::Middle}, {"MnuG", "高等", Level::High}};
    for (const Item& item : items) {
        QAction* a = menu->addAction(QString::fromUtf8(item.text));
        a->setObjectName(QLatin1String(item.name));
        a->setCheckable(true);
        levelGroup_->addAction(a);
        // The level's number serves twice, so Level must keep the values 1 to 3: a level of value
        // 1 gives Ctrl+1 here and slot 0 of levelItems_ below.
        a->setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier, static_cast<Qt::Key>(Qt::Key_0 + static_cast<int>(item.level)))));
        // The toolkit checks a clicked item by itself: the game decides.
        connect(a, &QAction::triggered, this,
                [this, choose, level = item.level] { ShowLevelMarks(choose(level)); });
        // Kept so that ShowLevelMarks can put the marks back when choose returns another level
        // than the one clicked.
        levelItems_[static_cast<int>(item.level) - 1] = a;
    }
    return menu;
}

// Sets each mark from the level given: value 2 checks slot 1 and clears slots 0 and 2. setChecked
// does not emit triggered, so choose is not asked again.
void GameScreen::ShowLevelMarks(Level level) {
    for (int i = 0; i < 3; ++i)
        if (levelItems_[i]) levelItems_[i]->setChecked(static_cast<int>(level) == i + 1);
}

// Switches the button and the menu item together, so the shortcuts of the item are off whenever
// the button is. A null button is allowed.
void GameScreen::EnableStart(QWidget* button, bool enabled) {
    if (button) button->setEnabled(enabled);
    if (startItem_) startItem_->setEnabled(enabled);
}

void GameScreen::EnableLevelItems(bool enabled) {
    // Disabling the group disables its three items, and with them their shortcuts.
    if (levelGroup_) levelGroup_->setEnabled(enabled);
}

// match is a function and not a reference: it is called anew at each query, so the keys follow
// whichever Match the screen holds at that moment.
void GameScreen::WirePlacementKeys(CellGrid* own, int aircraftCount, std::function<const Match&()> match,
                                   std::function<void(int, PlacementAction)> move) {
    CellGrid::PlacementKeys keys;
    keys.aircraftCount = aircraftCount;
    // Asked through the match each time, so the keys go dead as soon as placement is locked or the
    // round has ended.
    keys.open = [match] { return !match().PlacementLocked() && !match().Ended(); };
    keys.head = [match, own](int n) {
        const Aircraft& a = match().Own().OwnAircraft(n);
        return own->Geometry().CellOf(a.headColumn, a.headRow);
    };
    own->SetPlacementKeys(std::move(keys));
    connect(own, &CellGrid::placementRequested, this, std::move(move));
}

Answer GameScreen::AskBox(const std::string& text, bool withCancel) {
    platform::Dialogs* dialogs = platform::Platform().dialogs;
    // Without a dialog service there is nobody to ask, and the answer is Ok even when the box
    // would have offered Cancel. Callers must accept Ok as the default.
    return dialogs ? dialogs->Show(this, QString::fromStdString(text), withCancel) : Answer::Ok;
}

// Results other than a head or body hit play nothing here.
void GameScreen::PlayCueOf(StrikeResult result) {
    if (result == StrikeResult::HeadHit) PlayHeadHitSound();
    else if (result == StrikeResult::BodyHit) PlayBodyHitSound();
}

void GameScreen::closeEvent(QCloseEvent* event) {
    // The menu is asked for before the close is accepted, so the player is not left without a
    // window in between.
    Screens::Instance().OpenOrShow(ScreenId::frmBegin);
    event->accept();
}

}  // namespace kestrova::gui

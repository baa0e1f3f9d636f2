/*
 * Shows a game against the computer and passes the player's input to game_. Clicks, keys and menu
 * items call game_, which paints back through the private GameView overrides into the grids, the
 * score block and the crosses. The constructor builds the menus, then the controls, and only then
 * loads the game, because the overrides use the widget pointers without a null check. Placement
 * moves from buttons and keys meet in MoveOwn.
 */
#include "Form5.h"

#include "gui/widgets/CellGrid.h"
#include "gui/widgets/Decoration.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/PlacementCrossPair.h"
#include "gui/widgets/ScoreBlock.h"
#include "gui/widgets/ScreenLabels.h"
#include "gui/widgets/StartButton.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>

namespace kestrova::gui {

namespace {

constexpr int kCellSize = 31;
constexpr int kLeft = 24;          // left edge of the two grids
constexpr int kPanel = 330;        // left edge of the right-hand panel
constexpr int kPanelWidth = 350;
// 330 + 350 + 16 = 696 pixels, the last 16 being the right margin.
constexpr int kClientWidth = kPanel + kPanelWidth + 16;
constexpr int kClientHeight = 664;

}  // namespace

// game_ receives this form as its view while the widget pointers are still null, so nothing may be
// painted through it until BuildControls has run.
Form5::Form5(RandomSource& random, QWidget* parent)
    : GameScreen(ScreenId::form5, ScreenId::frmH99f5, parent),
      game_(std::make_unique<ai::VersusGame>(static_cast<GameView&>(*this), random)) {
    setObjectName(QStringLiteral("form5"));
    setWindowTitle(QStringLiteral("两架飞机对战"));
    // The menus come first because BuildControls adds the menu bar's height to the fixed size of
    // the window.
    BuildMenus();
    BuildControls();

    // Opening the screen.
    ApplyRoundOutline(picture1_, 100, 100);
    ApplySoundSwitch();
    CentreOnDisplay(this);
    game_->Load();
    TileBackground(this, LoadPictureHolder(this, QStringLiteral("bmp/sha.bmp")));
}

Form5::~Form5() = default;

void Form5::BuildMenus() {
    QMenuBar* bar = menuBar();
    AddStartMenu(bar, QStringLiteral("mnuStart1"), QStringLiteral("mnuExit"), [this] { game_->StartRound(); });

    AddLevelMenu(bar, [this](Level level) { return game_->ChooseLevel(level); });

    AddSoundItem(bar->addMenu(QStringLiteral("声音设置")));

    QMenu* help = bar->addMenu(QStringLiteral("帮助"));
    QAction* mnuHelp = help->addAction(QStringLiteral("帮助主题"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->setShortcut(QKeySequence::HelpContents);
    connect(mnuHelp, &QAction::triggered, this, [this] { ShowHelp(); });
}

void Form5::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("form5Client"));
    setCentralWidget(central);

    const QFont title = SongFont(12, true);
    // Neighbouring cells share a one-pixel edge, so nine steps of 30 and the closing edge give
    // 271. The lower grid then starts at 36 + 271 + 28 = 335, and the label under it spans 610 to
    // 634, inside the client height of 664.
    const int gridSide = (kCellSize - 1) * kGrid9.size + 1;

    // The computer's grid above, the player's below.
    MakeLabel(central, QStringLiteral("Label2_0"), QStringLiteral("计算机"), title,
              QRect(kLeft, 8, gridSide, 24));
    targetGrid_ = CellGrid::TwoAircraftGrid(QStringLiteral("lblCube1"), kCellSize, central);
    targetGrid_->move(kLeft, 36);
    ownGrid_ = CellGrid::TwoAircraftGrid(QStringLiteral("lblCube"), kCellSize, central);
    ownGrid_->move(kLeft, 36 + gridSide + 28);
    MakeLabel(central, QStringLiteral("Label2_1"), QStringLiteral("玩家"), title,
              QRect(kLeft, 36 + 2 * gridSide + 32, gridSide, 24));
    connect(targetGrid_, &CellGrid::cellClicked, this,
            [this](int cell) { game_->PlayerStrike(cell); });
    targetGrid_->setAccessibleName(QStringLiteral("计算机"));
    ownGrid_->setAccessibleName(QStringLiteral("玩家"));
    // Keys read the match through the getter and move through MoveOwn, so a refused key press is
    // shown on the crosses just as a refused click is.
    WirePlacementKeys(
        ownGrid_, 2, [this]() -> const Match& { return game_->Match(); },
        [this](int aircraft, PlacementAction action) { MoveOwn(aircraft, action); });

    // Colour key: the three parts of " 表示击中机头     表示击中机身     表示未击中",
    // each after its bar, evenly spaced and centred over the panel.
    const QFont keyFont = SongFont(12);
    const QFontMetrics fm(keyFont);
    const int keyY = 14, barSide = 14, barGap = 5;
    struct KeyPart {
        const char* bar;
        QColor colour;
        QString text;
    };
    const KeyPart parts[] = {{"Label10", MarkColour(MarkPalette::TwoAircraft, CellMark::StruckHead), QStringLiteral("表示击中机头")},
                             {"Label7", MarkColour(MarkPalette::TwoAircraft, CellMark::StruckBody), QStringLiteral("表示击中机身")},
                             {"Label5", MarkColour(MarkPalette::TwoAircraft, CellMark::Missed), QStringLiteral("表示未击中")}};
    int used = 0;
    // The whole width is measured before anything is placed, since the first bar's position
    // depends on it.
    for (const KeyPart& part : parts) used += barSide + barGap + fm.horizontalAdvance(part.text);
    const int space = 14;
    // If the parts use 300 pixels, the row starts (350 - 300 - 28) / 2 = 11 pixels into the panel.
    // At 340 the sum is negative, and max keeps the row from starting left of the panel.
    int x = kPanel + std::max(0, (kPanelWidth - used - 2 * space) / 2);
    for (int k = 0; k < 3; ++k) {
        const KeyPart& part = parts[k];
        MakeBar(central, QLatin1String(part.bar), part.colour, QRect(x, keyY, barSide, barSide));
        x += barSide + barGap;
        const int width = fm.horizontalAdvance(part.text);
        // The label runs from y = 10 to 32 and the bar from 14 to 28, so both are centred on 21.
        MakeLabel(central, QStringLiteral("LabelKey_%1").arg(k), part.text, keyFont, QRect(x, keyY - 4, width + 2, 22),
                  Qt::AlignLeft | Qt::AlignVCenter);
        x += width + space;
    }

    // Score block, and the two placement crosses under it.
    score_ = new ScoreBlock({QStringLiteral("计算机  ：  玩家"), 32, 58, 102, 134}, kPanelWidth, central);
    score_->move(kPanel, 52);
    auto* crosses = new PlacementCrossPair(central);
    crosses->move(kPanel + (kPanelWidth - crosses->width()) / 2, 240);
    connect(crosses, &PlacementCrossPair::actionClicked, this, &Form5::MoveOwn);
    crosses_ = crosses;
    // Kept as a member because the key chord is caught on this one button: the filter sees its
    // events before the button does.
    forth2_ = crosses->Button(2, PlacementAction::MoveRight);
    forth2_->installEventFilter(this);

    // Round start and return.
    auto* picture = new StartButton(central);
    picture->setObjectName(QStringLiteral("Picture1"));
    // The size is fixed before the move, because width() is needed to centre the button.
    picture->setFixedSize(picture->sizeHint());
    picture->move(kPanel + (kPanelWidth - picture->width()) / 2, 430);
    connect(picture, &StartButton::clicked, this, [this] { game_->StartRound(); });
    picture1_ = picture;

    auto* command2 = new QPushButton(QStringLiteral("返回上一级"), central);
    command2->setObjectName(QStringLiteral("Command2"));
    command2->setFont(SongFont(12));
    command2->setGeometry(kPanel + (kPanelWidth - 130) / 2, 540, 130, 36);
    connect(command2, &QPushButton::clicked, this, [this] { HideToMenu(); });

    central->setFixedSize(kClientWidth, kClientHeight);
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // Set after setFixedSize so that height() is the final height, menu bar included. The area
    // starts at x = 330 and is 696 - 330 = 366 wide.
    setProperty("boxArea", QRect(kPanel, 0, kClientWidth - kPanel, height()));  // boxes clear of the grids
}

namespace {
// Ctrl+Alt+K, taken when the K is released.
bool IsListingChord(const QKeyEvent* key) {
    // Ctrl and Alt must still be down when K goes up. Masking the modifiers lets an extra Shift
    // pass, and skipping auto-repeat makes a held K count once.
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier;
    return key->key() == Qt::Key_K && !key->isAutoRepeat() && (key->modifiers() & chord) == chord;
}
}  // namespace

// Returning true consumes the release, so neither the button nor the screen handles the chord
// again; other events go on to GameScreen.
bool Form5::eventFilter(QObject* watched, QEvent* event) {
    if (watched == forth2_ && event->type() == QEvent::KeyRelease && IsListingChord(static_cast<QKeyEvent*>(event))) {
        game_->DumpHiddenLayout();
        return true;
    }
    return GameScreen::eventFilter(watched, event);
}

// The isEnabled test keeps the two paths apart: while the button is enabled only eventFilter
// answers the chord, so with the focus elsewhere it does nothing.
void Form5::keyReleaseEvent(QKeyEvent* event) {
    // A locked Forth2 cannot hold the focus: meanwhile the screen takes the chord.
    if (!forth2_->isEnabled() && IsListingChord(event)) {
        game_->DumpHiddenLayout();
        return;
    }
    GameScreen::keyReleaseEvent(event);
}

// Placement, level choice and round start lock and unlock together. Locking the crosses is also
// what moves the chord from eventFilter to keyReleaseEvent.
void Form5::ShowLocked(bool locked) {
    crosses_->EnableButtons(!locked);
    EnableLevelItems(!locked);
    EnableStart(picture1_, !locked);
}

void Form5::ShowOwnCell(int cell, CellMark mark, int caption) { ownGrid_->ShowCell(cell, mark, caption); }

void Form5::ShowTargetCell(int cell, CellMark mark) { targetGrid_->ShowCell(cell, mark); }

void Form5::ShowRoundLine(const std::string& text) { score_->ShowRoundLine(QString::fromStdString(text)); }

void Form5::ShowScore(const std::string& text) { score_->ShowScore(QString::fromStdString(text)); }

// A placement move from a button or a key; a refused one says so by its button.
void Form5::MoveOwn(int aircraft, PlacementAction action) {
    if (!game_->MoveOwnAircraft(aircraft, action)) crosses_->ShowRefused(aircraft, action);
}

}  // namespace kestrova::gui

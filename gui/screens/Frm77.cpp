/*
 * Lays out the window of the one-aircraft game and wires it in both directions. Clicks on the
 * target grid, placement moves and menu choices call methods of ai::SingleAircraftGame, and the
 * game answers through the GameView overrides, which paint cells, score and the locked state. The
 * constructor builds the grids, the side panel and the menus in that order and only then calls
 * Load, so whatever Load shows finds its widgets. The rules of play stay in the game object; the
 * screen keeps the widgets it has to repaint.
 */
#include "Frm77.h"

#include "gui/widgets/MarkColours.h"
#include "gui/widgets/CellGrid.h"
#include "gui/widgets/Decoration.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/PlacementCross.h"
#include "gui/widgets/ScreenLabels.h"
#include "gui/widgets/StartButton.h"

#include <QApplication>
#include <QKeySequence>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace kestrova::gui {

namespace {
constexpr int kCellSize = 34;
// Neighbouring cells share a one-pixel edge: each cell advances 33 pixels and the last one adds
// its closing edge. A side of 7 cells would come to 33 * 7 + 1 = 232 pixels, not 7 * 34 = 238.
constexpr int kGridSide = (kCellSize - 1) * kGrid7.size + 1;
constexpr int kGridLeft = 22;
constexpr int kTargetTop = 46;
constexpr int kLineTop = kTargetTop + kGridSide + 12;
constexpr int kLineWidth = 5;
constexpr int kOwnTop = kLineTop + kLineWidth + 12;
constexpr int kPanelLeft = kGridLeft + kGridSide + 22;
constexpr int kPanelWidth = 252;
constexpr int kPanelTop = 12;
constexpr int kClientWidth = kPanelLeft + kPanelWidth + 16;
// With a 232-pixel side the left column runs from 46 to 278 for the target grid, the line sits at
// 290, the own grid at 307, and the client is 307 + 232 + 46 = 585 high. The last 46 hold the
// label under the own grid, which needs 6 + 32.
constexpr int kClientHeight = kOwnTop + kGridSide + 46;
constexpr int kButtonSide = 46;

const QColor kPanelGreen(128, 255, 128);
const QColor kWindowBlue(128, 128, 255);

// The arrows are Command2(0..3) and the turn button Command3, white and flat.
CrossLayout Cross7() {
    // Qt::TabFocus lets the buttons be reached with the Tab key but not focused by a mouse click,
    // so clicking an arrow does not take the keyboard away from the own grid. The focus border in
    // the style sheet shows where Tab has arrived.
    return CrossLayout{{"Command3", "Command2_0", "Command2_2", "Command2_3", "Command2_1"},
                       kButtonSide,
                       kButtonSide,
                       4,
                       QString(),
                       QStringLiteral("QPushButton { background-color: white; border: 1px solid #5a5a78; "
                                      "border-radius: 3px; }"
                                      "QPushButton:pressed { background-color: #dcdcf0; }"
                                      "QPushButton:focus { border: 2px solid black; }"),
                       Qt::TabFocus};
}

// A plain box frame is drawn in the WindowText colour, which is why that role is set to black. The
// palette is copied from the bar first, so its other roles stay as MakeBar left them.
QLabel* Swatch(QWidget* parent, const QString& name, const QColor& colour, const QRect& at) {
    QLabel* bar = MakeBar(parent, name, colour, at);
    bar->setFrameShape(QFrame::Box);
    QPalette p = bar->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    bar->setPalette(p);
    return bar;
}
}  // namespace

// The GameView base is already constructed when game_ is made, so the game can be given a
// reference to it. The cast has to stand inside the class because that base is private.
Frm77::Frm77(RandomSource& random, QWidget* parent)
    : GameScreen(ScreenId::frm77, ScreenId::frmH77, parent),
      game_(std::make_unique<ai::SingleAircraftGame>(static_cast<GameView&>(*this), random)) {
    setObjectName(QStringLiteral("frm77"));
    setWindowTitle(QStringLiteral("一架飞机对战"));

    QPalette p = palette();
    p.setColor(QPalette::Window, kWindowBlue);
    setPalette(p);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frm77Client"));
    central->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(central);
    BuildGrids(central);
    BuildSidePanel(central);
    BuildMenus();
    // Must follow BuildMenus: the size hint of the menu bar depends on its items, and the window
    // needs that height on top of the client area.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // Boxes stand over the placement cross, clear of the grids and of the
    // score and rule texts above the start button.
    const int panelTop = menuBar()->sizeHint().height() + kPanelTop;
    // Both widgets report geometry relative to the panel, so panelTop is added to reach window
    // coordinates. QRect::bottom() is top + height - 1: a start button 100 high, placed at 218,
    // would end at 317 and the box area would begin at panelTop + 325.
    const int boxTop = panelTop + picture1_->geometry().bottom() + 8;
    const int boxBottom = panelTop + command4_->geometry().top() - 8;
    setProperty("boxArea", QRect(kPanelLeft, boxTop, kClientWidth - kPanelLeft, boxBottom - boxTop));

    game_->Load();
    ApplySoundSwitch();
    CentreOnDisplay(this);
    ApplyRoundOutline(picture1_, 100, 100);
    TileBackground(this, LoadPictureHolder(this, QStringLiteral("bmp/blue.bmp")));
}

Frm77::~Frm77() = default;

void Frm77::BuildGrids(QWidget* central) {
    const QFont titleFont = SongFont(15.75, true);
    MakeLabel(central, QStringLiteral("Label1"), QStringLiteral("计算机"), titleFont, QRect(kGridLeft, 8, kGridSide, 32));
    targetGrid_ = new CellGrid(kGrid7, QStringLiteral("lblCube1"), kCellSize, MarkPalette::OneAircraft, central);
    targetGrid_->move(kGridLeft, kTargetTop);
    targetGrid_->setCursor(Qt::PointingHandCursor);
    targetGrid_->setAccessibleName(QStringLiteral("计算机"));
    connect(targetGrid_, &CellGrid::cellClicked, this, [this](int cell) { game_->PlayerStrike(cell); });
    ownGrid_ = new CellGrid(kGrid7, QStringLiteral("lblCube"), kCellSize, MarkPalette::OneAircraft, central);
    ownGrid_->move(kGridLeft, kOwnTop);
    ownGrid_->setAccessibleName(QStringLiteral("玩家"));
    // The match is fetched through a function at each use, and the explicit reference return type
    // avoids copying it. Moves made by key take the same path through MoveOwn as the buttons of
    // the cross.
    WirePlacementKeys(
        ownGrid_, 1, [this]() -> const Match& { return game_->Match(); },
        [this](int aircraft, PlacementAction action) { MoveOwn(aircraft, action); });

    MakeBar(central, QStringLiteral("Line1"), QColor(255, 0, 0), QRect(8, kLineTop, kGridLeft + kGridSide + 6, kLineWidth));
    MakeLabel(central, QStringLiteral("Label2"), QStringLiteral("玩家"), titleFont,
              QRect(kGridLeft, kOwnTop + kGridSide + 6, kGridSide, 32));
}

void Frm77::BuildSidePanel(QWidget* central) {
    auto* panel = new QFrame(central);
    panel->setObjectName(QStringLiteral("frm77Panel"));
    panel->setGeometry(kPanelLeft, kPanelTop, kPanelWidth, kClientHeight - 2 * kPanelTop);
    panel->setAutoFillBackground(true);
    panel->setFrameShape(QFrame::Box);
    QPalette green = panel->palette();
    green.setColor(QPalette::Window, kPanelGreen);
    green.setColor(QPalette::WindowText, QColor(0, 90, 0));
    panel->setPalette(green);

    const QFont text = SongFont(12);
    const QFont heading = SongFont(15.75, true);
    const int w = kPanelWidth;

    // The pair is centred on the panel: with a width of 252 the first swatch covers 66 to 118 and
    // the second starts at 134, leaving 8 pixels on each side of the middle at 126. The colours
    // come from the grids' own palette, so the legend follows any change there.
    Swatch(panel, QStringLiteral("Label4"), MarkColour(MarkPalette::OneAircraft, CellMark::StruckBody), QRect(w / 2 - 60, 18, 52, 20));
    Swatch(panel, QStringLiteral("Label5"), MarkColour(MarkPalette::OneAircraft, CellMark::Missed), QRect(w / 2 + 8, 18, 52, 20));
    MakeLabel(panel, QStringLiteral("Label3"), QStringLiteral("红色表示击中绿色表示未击中"), text, QRect(4, 44, w - 8, 26));

    MakeLabel(panel, QStringLiteral("Label6"), QStringLiteral("比分"), heading, QRect(4, 86, w - 8, 30));
    MakeLabel(panel, QStringLiteral("Label7"), QStringLiteral("计算机  ：  玩家"), text, QRect(4, 118, w - 8, 24));
    // Stays empty until the game sends its text through ShowScore.
    score_ = MakeLabel(panel, QStringLiteral("score"), QString(), heading, QRect(4, 144, w - 8, 32));
    MakeLabel(panel, QStringLiteral("Label9"), QStringLiteral("本游戏采用19局10胜制"), text, QRect(4, 182, w - 8, 24));

    // Round start button, round by its outline, between the score and the cross.
    auto* start = new StartButton(panel);
    start->move(w / 2 - start->width() / 2, 218);
    connect(start, &StartButton::clicked, this, [this] { game_->StartRound(); });
    picture1_ = start;

    // Placement cross beside the own grid.
    auto* cross = new PlacementCross(1, Cross7(), panel);
    cross->setObjectName(QStringLiteral("frm77Cross"));
    // kOwnTop is measured in the central widget and the cross is a child of the panel, so the
    // panel's offset is taken off. The result is the middle of the own grid raised by 28 pixels;
    // changing kPanelTop alone keeps the two aligned.
    const int centreY = kOwnTop - kPanelTop + kGridSide / 2 - 28;
    cross->move(w / 2 - cross->width() / 2, centreY - cross->height() / 2);
    connect(cross, &PlacementCross::actionClicked, this, &Frm77::MoveOwn);
    cross_ = cross;

    auto* back = new QPushButton(QStringLiteral("返回上一级"), panel);
    back->setObjectName(QStringLiteral("Command4"));
    back->setFont(text);
    back->setGeometry(w / 2 - 66, panel->height() - 52, 132, 34);
    back->setFocusPolicy(Qt::TabFocus);
    connect(back, &QPushButton::clicked, this, [this] { HideToMenu(); });
    command4_ = back;
}

void Frm77::BuildMenus() {
    QMenuBar* bar = menuBar();
    // The menu bar keeps the standard look of the other game screens, not the
    // window's colour: its own roles, so they are not inherited.
    QPalette standard = QApplication::palette();
    // Writing a colour back onto itself is not idle: setColor marks the role as explicitly set,
    // and only such roles withstand the blue palette the window passes down to its children.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
        standard.setColor(role, standard.color(role));
    bar->setPalette(standard);

    AddStartMenu(bar, QStringLiteral("MnuRestart"), QStringLiteral("MnuEnd"), [this] { game_->StartRound(); })
        ->setObjectName(QStringLiteral("MnuStart"));

    QMenu* levels = AddLevelMenu(bar, [this](Level level) { return game_->ChooseLevel(level); });
    levels->setObjectName(QStringLiteral("mnuShe"));

    QMenu* wav = bar->addMenu(QStringLiteral("声音设置"));
    wav->setObjectName(QStringLiteral("mnuWav"));
    AddSoundItem(wav);

    QMenu* help = bar->addMenu(QStringLiteral("帮助"));
    help->setObjectName(QStringLiteral("MnuHelp"));
    QAction* game = help->addAction(QStringLiteral("游戏说明"));
    game->setObjectName(QStringLiteral("MnuHelpGame"));
    // The platform's standard key for help, F1 on Windows.
    game->setShortcut(QKeySequence::HelpContents);
    connect(game, &QAction::triggered, this, [this] { ShowHelp(); });
}

// The caption number is ignored, as this screen paints the mark alone. A cell reported while the
// grid pointer is null is dropped, not kept for later.
void Frm77::ShowOwnCell(int cell, CellMark mark, int) {
    if (ownGrid_) ownGrid_->ShowCell(cell, mark);
}

void Frm77::ShowTargetCell(int cell, CellMark mark) {
    if (targetGrid_) targetGrid_->ShowCell(cell, mark);
}

// Placement, level choice and start are switched together. The target grid is not disabled here,
// so its clicks still reach PlayerStrike while the rest is locked.
void Frm77::ShowLocked(bool locked) {
    if (cross_) cross_->EnableButtons(!locked);
    EnableLevelItems(!locked);
    EnableStart(picture1_, !locked);
}

void Frm77::ShowScore(const std::string& text) {
    // fromStdString reads the bytes as UTF-8, so the game has to supply its text in that encoding.
    if (score_) score_->setText(QString::fromStdString(text));
}

// A placement move from a button or a key; a refused one says so by its button.
void Frm77::MoveOwn(int aircraft, PlacementAction action) {
    if (!game_->MoveOwnAircraft(aircraft, action)) cross_->ShowRefused(action);
}

}  // namespace kestrova::gui

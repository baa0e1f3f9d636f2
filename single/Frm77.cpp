/*
 * Paints the one-aircraft game and passes the user's input to it. The constructor picks a random
 * source, creates the game with this window as its view, builds grids, side panel and menus, and
 * only then lets the game push its state through ShowAll. After that a cell, placement button or
 * level item calls a method of game_, and the game answers through the view overrides, which
 * update the widgets. Marks, score and level live in the game; the window keeps pointers to the
 * widgets that show them.
 */
#include "Frm77.h"

#include "shell/CellLabel.h"
#include "MarkColours7.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "shell/Decoration.h"
#include "shell/Fonts.h"
#include "shell/Sound.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace kestrova {

namespace {
// Cells overlap by their one-pixel border so neighbours share a single line.
constexpr int kCellSize = 34;
constexpr int kCellStep = kCellSize - 1;
// Seven steps of 33 pixels plus the closing border pixel: 33 * 7 + 1 = 232.
constexpr int kGridSide = kCellStep * 7 + 1;
constexpr int kGridLeft = 22;
constexpr int kTargetTop = 46;
constexpr int kLineTop = kTargetTop + kGridSide + 12;
constexpr int kLineWidth = 5;
// The line lies at 46 + 232 + 12 = 290, so the own grid starts at 290 + 5 + 12 = 307.
constexpr int kOwnTop = kLineTop + kLineWidth + 12;
constexpr int kPanelLeft = kGridLeft + kGridSide + 22;
constexpr int kPanelWidth = 252;
constexpr int kPanelTop = 12;
constexpr int kClientWidth = kPanelLeft + kPanelWidth + 16;
// 307 + 232 + 46 = 585; the last 46 pixels make room for the 32-pixel caption that starts 6 below
// the own grid.
constexpr int kClientHeight = kOwnTop + kGridSide + 46;
constexpr int kButtonSide = 46;

const QColor kPanelGreen(128, 255, 128);
const QColor kWindowBlue(128, 128, 255);

QLabel* TextLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, const QRect& at,
                  Qt::Alignment align = Qt::AlignCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(align);
    label->setGeometry(at);
    return label;
}

QLabel* Swatch(QWidget* parent, const char* name, const QColor& colour, const QRect& at) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Box);
    // Without this the label would not fill itself with its Window colour and the panel's green
    // would show through.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    label->setGeometry(at);
    return label;
}

QPushButton* PictureButton(QWidget* parent, const QString& name, PlacementPicture picture, const QRect& at) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(at);
    // Leaves 3 pixels free on each side: a 46-pixel button gets a 40-pixel picture.
    const int inner = at.width() - 6;
    button->setIcon(QIcon(PlacementButtonPicture(picture, inner, inner)));
    button->setIconSize(QSize(inner, inner));
    // A click leaves no keyboard focus here, so pressing Space afterwards cannot repeat the move.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: white; border: 1px solid #5a5a78; border-radius: 3px; }"
        "QPushButton:pressed { background-color: #dcdcf0; }"));
    return button;
}
}  // namespace

Frm77::Frm77(QWidget* parent) : GameScreen(ScreenId::frm77, ScreenId::frmH77, parent) {
    setObjectName(QStringLiteral("frm77"));
    setWindowTitle(QStringLiteral("一架飞机对战"));

    QPalette p = palette();
    p.setColor(QPalette::Window, kWindowBlue);
    setPalette(p);

    // The platform's source wins when there is one; otherwise the window creates and owns its own.
    // The game receives it by reference, so the source must outlive the game: ownRandom_ is
    // declared before game_, and members are destroyed in reverse order.
    RandomSource* random = Platform().random;
    if (!random) {
        ownRandom_ = std::make_unique<ClockSeededRandom>();
        random = ownRandom_.get();
    }
    // The view base is private, so the cast has to be made here, inside the class;
    // std::make_unique could not convert the window by itself.
    game_ = std::make_unique<SingleAircraftGame>(static_cast<SingleAircraftView&>(*this), *random);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frm77Client"));
    central->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(central);
    BuildGrids(central);
    BuildSidePanel(central);
    BuildMenus();
    // The menu bar takes its height from the window, so it is added to the client height.
    // BuildMenus has to come first, as the hint is worked out from the menus.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());

    // Must follow the three Build calls: the view overrides skip widgets that do not exist yet, so
    // an earlier call would be lost without a sign.
    game_->ShowAll();
    LoadSteps();
}

// Defined here, where ClockSeededRandom is complete; the header only declares it, and
// std::unique_ptr needs the full type to delete it.
Frm77::~Frm77() = default;

// Creates both grids in one pass, so cell n has the same column and row in each. Target cells
// alone get a click handler, since the own grid only displays.
void Frm77::BuildGrids(QWidget* central) {
    const QFont titleFont = SongFont(15.75, true);
    TextLabel(central, "Label1", QStringLiteral("计算机"), titleFont, QRect(kGridLeft, 8, kGridSide, 32));
    for (int n = 1; n <= kCells7; ++n) {
        const int x = kGridLeft + (ColumnOf7(n) - 1) * kCellStep;
        // Cell 32 is column 4, row 5: x = 22 + 3 * 33 = 121 and yFromTop = 2 * 33 = 66, giving y
        // 112 in the target grid and 373 in the own grid.
        const int yFromTop = (7 - RowOf7(n)) * kCellStep;  // row 1 at the bottom
        auto* target = new CellLabel(n, central);
        target->setObjectName(QStringLiteral("lblCube1_%1").arg(n));
        target->setGeometry(x, kTargetTop + yFromTop, kCellSize, kCellSize);
        target->setCursor(Qt::PointingHandCursor);
        // n is captured by value because the loop variable is gone when a click arrives.
        connect(target, &CellLabel::clicked, this, [this, n] { game_->PlayerStrike(n); });
        lblCube1_[n] = target;

        auto* own = new CellLabel(n, central);
        own->setObjectName(QStringLiteral("lblCube_%1").arg(n));
        own->setGeometry(x, kOwnTop + yFromTop, kCellSize, kCellSize);
        lblCube_[n] = own;
    }
    auto* line = new QFrame(central);
    line->setObjectName(QStringLiteral("Line1"));
    line->setGeometry(8, kLineTop, kGridLeft + kGridSide + 6, kLineWidth);
    line->setAutoFillBackground(true);
    QPalette red = line->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    line->setPalette(red);
    TextLabel(central, "Label2", QStringLiteral("玩家"), titleFont,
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

    Swatch(panel, "Label4", QColor(255, 0, 0), QRect(w / 2 - 60, 18, 52, 20));
    Swatch(panel, "Label5", QColor(0, 255, 0), QRect(w / 2 + 8, 18, 52, 20));
    TextLabel(panel, "Label3", QStringLiteral("红色表示击中绿色表示未击中"), text, QRect(4, 44, w - 8, 26));

    TextLabel(panel, "Label6", QStringLiteral("比分"), heading, QRect(4, 86, w - 8, 30));
    TextLabel(panel, "Label7", QStringLiteral("计算机  ：  玩家"), text, QRect(4, 118, w - 8, 24));
    score_ = TextLabel(panel, "score", QString(), SongFont(15.75, true), QRect(4, 144, w - 8, 32));
    TextLabel(panel, "Label9", QStringLiteral("本游戏采用19局10胜制"), text, QRect(4, 182, w - 8, 24));

    // Placement cross beside the own grid.
    const int cx = w / 2 - kButtonSide / 2;
    // Subtracting kPanelTop turns the client coordinate into one of the panel: 307 - 12 + 116 - 23
    // - 28 = 360, which is 28 pixels higher than level with the own grid's middle.
    const int cy = kOwnTop - kPanelTop + kGridSide / 2 - kButtonSide / 2 - 28;
    const int step = kButtonSide + 4;
    struct Spec {
        const char* name;
        PlacementPicture picture;
        int dx, dy;
    };
    // Offsets from the centre button, in steps of 50: Rotate at (103, 360), Up at (103, 310), Left
    // at (53, 360).
    const Spec crosses[] = {{"Command2_0", PlacementPicture::Up, 0, -step},
                            {"Command2_1", PlacementPicture::Left, -step, 0},
                            {"Command2_2", PlacementPicture::Right, step, 0},
                            {"Command2_3", PlacementPicture::Down, 0, step},
                            {"Command3", PlacementPicture::Rotate, 0, 0}};
    for (const Spec& s : crosses) {
        QPushButton* b = PictureButton(panel, QString::fromLatin1(s.name), s.picture,
                                       QRect(cx + s.dx, cy + s.dy, kButtonSide, kButtonSide));
        // The buttons stay enabled during a round; the game itself refuses the move then.
        switch (s.picture) {
        case PlacementPicture::Up: connect(b, &QPushButton::clicked, this, [this] { game_->ShiftOwnAircraft(ShiftAction::MoveUp); }); break;
        case PlacementPicture::Left: connect(b, &QPushButton::clicked, this, [this] { game_->ShiftOwnAircraft(ShiftAction::MoveLeft); }); break;
        case PlacementPicture::Right: connect(b, &QPushButton::clicked, this, [this] { game_->ShiftOwnAircraft(ShiftAction::MoveRight); }); break;
        case PlacementPicture::Down: connect(b, &QPushButton::clicked, this, [this] { game_->ShiftOwnAircraft(ShiftAction::MoveDown); }); break;
        case PlacementPicture::Rotate: connect(b, &QPushButton::clicked, this, [this] { game_->TurnOwnAircraft(); }); break;
        }
    }

    // Round start button, round by its outline, between the score and the cross.
    picture1_ = new QPushButton(panel);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(w / 2 - 28, 218, 56, 55);
    picture1_->setIcon(QIcon(StartButtonPicture()));
    picture1_->setIconSize(QSize(56, 55));
    picture1_->setFocusPolicy(Qt::NoFocus);
    picture1_->setCursor(Qt::PointingHandCursor);
    picture1_->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0px; background: transparent; }"));
    connect(picture1_, &QPushButton::clicked, this, [this] { game_->StartRound(); });

    auto* back = new QPushButton(QStringLiteral("返回上一级"), panel);
    back->setObjectName(QStringLiteral("Command4"));
    back->setFont(text);
    // Needs the panel's geometry set above: its height is 585 - 24 = 561, so the button's top is
    // at 509.
    back->setGeometry(w / 2 - 66, panel->height() - 52, 132, 34);
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QPushButton::clicked, this, [this] { HideToMenu(); });
}

void Frm77::BuildMenus() {
    QMenuBar* bar = menuBar();

    QMenu* start = bar->addMenu(QStringLiteral("开始"));
    start->setObjectName(QStringLiteral("MnuStart"));
    QAction* restart = start->addAction(QStringLiteral("开始"));
    restart->setObjectName(QStringLiteral("MnuRestart"));
    // Same entry point as the round button; while a round runs StartRound does nothing.
    connect(restart, &QAction::triggered, this, [this] { game_->StartRound(); });
    start->addSeparator();
    QAction* end = start->addAction(QStringLiteral("退出"));
    end->setObjectName(QStringLiteral("MnuEnd"));
    connect(end, &QAction::triggered, this, [this] { QuitProgram(); });

    QMenu* levels = bar->addMenu(QStringLiteral("设置等级"));
    levels->setObjectName(QStringLiteral("mnuShe"));
    auto addLevel = [&](const char* name, const QString& caption, Level level) {
        QAction* item = levels->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        // The game decides; the check marks then follow its level whatever
        // the toolkit toggled on the click.
        connect(item, &QAction::triggered, this, [this, level] {
            // With High set and a round running, a click on Low checks Low; SetLevel refuses,
            // CurrentLevel still gives High, and ShowLevel unchecks Low again.
            game_->SetLevel(level);
            ShowLevel(game_->CurrentLevel());
        });
        return item;
    };
    mnuD_ = addLevel("MnuD", QStringLiteral("低等"), Level::Low);
    mnuZ_ = addLevel("MnuZ", QStringLiteral("中等"), Level::Middle);
    mnuG_ = addLevel("MnuG", QStringLiteral("高等"), Level::High);

    QMenu* wav = bar->addMenu(QStringLiteral("声音设置"));
    wav->setObjectName(QStringLiteral("mnuWav"));
    AddSoundItem(wav);

    QMenu* help = bar->addMenu(QStringLiteral("帮助"));
    help->setObjectName(QStringLiteral("MnuHelp"));
    QAction* game = help->addAction(QStringLiteral("游戏说明"));
    game->setObjectName(QStringLiteral("MnuHelpGame"));
    connect(game, &QAction::triggered, this, [this] { ShowHelp(); });
}

// Needs picture1_ from BuildSidePanel and the level items from BuildMenus, so it runs after both.
void Frm77::LoadSteps() {
    ApplySoundSwitch();
    CentreOnDisplay(this);
    ApplyRoundOutline(picture1_, 100, 100);
    ShowLevel(game_->CurrentLevel());  // High, MnuG checked
    QLabel* pic1 = LoadPictureHolder(this, QStringLiteral("bmp/blue.bmp"));
    TileBackground(this, pic1);
}

// Slot 0 and numbers off the grid are dropped, as is a cell whose label has not been built.
void Frm77::ShowOwnMark(int cell, CellMark mark) {
    if (IsCell7(cell) && lblCube_[cell]) lblCube_[cell]->SetBackground(MarkColour7(mark));
}

void Frm77::ShowTargetMark(int cell, CellMark mark) {
    if (IsCell7(cell) && lblCube1_[cell]) lblCube1_[cell]->SetBackground(MarkColour7(mark));
}

void Frm77::ShowScore(const std::string& text) {
    if (score_) score_->setText(QString::fromStdString(text));
}

// Testing mnuD_ is enough, because BuildMenus sets the three items in a row with no ShowLevel call
// between them. The items share no action group, so setting all three here is what keeps just one
// checked.
void Frm77::ShowLevel(Level level) {
    if (!mnuD_) return;
    mnuD_->setChecked(level == Level::Low);
    mnuZ_->setChecked(level == Level::Middle);
    mnuG_->setChecked(level == Level::High);
}

// Without a dialog service the answer is Ok, so the end of a match leads to a new match and not to
// the end of the program.
MessageAnswer Frm77::ShowMessage(const std::string& text, bool withCancel) {
    Dialogs* dialogs = Platform().dialogs;
    if (!dialogs) return MessageAnswer::Ok;
    return dialogs->Show(this, QString::fromStdString(text), withCancel) == Answer::Cancel ? MessageAnswer::Cancel
                                                                                          : MessageAnswer::Ok;
}

void Frm77::PlayHeadHitCue() { PlayHeadHitSound(); }
void Frm77::PlayBodyHitCue() { PlayBodyHitSound(); }
void Frm77::EndProgram() { QuitProgram(); }

}  // namespace kestrova

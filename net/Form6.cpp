/*
 * Lays out the network game screen at fixed positions under a menu bar. The constructor fills the
 * menus, creates area_ and lets BuildBoards, BuildPanel and BuildChat each fill one column of it.
 * BuildPanel also sets start_ and back_, which the constructor then connects or outlines, so that
 * part must come after the builders. The widgets belong to their Qt parents, and the members only
 * point to them.
 */
#include "Form6.h"

#include "board9/Grids9.h"
#include "shell/Decoration.h"
#include "shell/Fonts.h"
#include "shell/ScreenLabels.h"
#include "shell/StartButton.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kestrova {

namespace {

constexpr int kCellSize = 31;
constexpr int kLeft = 24;          // left edge of the two grids
constexpr int kPanel = 326;        // the middle column: key, score, placement, start
constexpr int kPanelWidth = 330;
// Each column starts from the one before: 326 + 330 + 14 puts the chat at 670, and the client area
// becomes 670 + 236 + 18 = 924 wide. Widening the middle column therefore moves the chat and
// widens the window.
constexpr int kChat = kPanel + kPanelWidth + 14;  // the right column: connection and chat
constexpr int kChatWidth = 236;
constexpr int kClientWidth = kChat + kChatWidth + 18;
constexpr int kClientHeight = 664;

// A centred line of text on white (the status and turn lines).
QLabel* MakeLine(QWidget* parent, const QString& name, QRect geometry) {
    QLabel* l = MakeLabel(parent, name, QString(), SongFont(12, true), geometry);
    // Makes the label paint the white Window colour set below, even while its text is empty.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    return l;
}

}  // namespace

Form6::Form6(QWidget* parent) : GameScreen(ScreenId::Form6, ScreenId::frmH99net, parent) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("网络对战"));

    // Menus: 开始 (开始, 退出), 设置声音 (开启声音), 游戏帮助 (帮助).
    QMenu* game = menuBar()->addMenu(QStringLiteral("开始"));
    game->setObjectName(QStringLiteral("mnuS"));
    QAction* start = game->addAction(QStringLiteral("开始"));
    start->setObjectName(QStringLiteral("mnuStart"));
    game->addSeparator();
    QAction* exit = game->addAction(QStringLiteral("退出"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    QMenu* sound = menuBar()->addMenu(QStringLiteral("设置声音"));
    sound->setObjectName(QStringLiteral("mnuWav"));
    AddSoundItem(sound);
    QMenu* help = menuBar()->addMenu(QStringLiteral("游戏帮助"));
    help->setObjectName(QStringLiteral("mnuH"));
    QAction* helpItem = help->addAction(QStringLiteral("帮助"));
    helpItem->setObjectName(QStringLiteral("mnuHelp"));

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("Form6Client"));
    // The builders parent their widgets to area_, so it has to exist before they run.
    setCentralWidget(area_);
    BuildBoards();
    BuildPanel();
    BuildChat();
    area_->setFixedSize(kClientWidth, kClientHeight);
    // The menu bar's height is added on top of the client area. It is asked for only now, when the
    // menus are filled, since its size hint depends on them.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // height() already gives the new fixed height here; set any earlier, the rectangle would carry
    // the old one. It spans x from 326 to 924, the two right-hand columns.
    setProperty("boxArea", QRect(kPanel, 0, kClientWidth - kPanel, height()));  // boxes clear of the grids

    // Leaving: the return button and "退出" close the screen, which shows
    // the menu again.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(back_, &QPushButton::clicked, this, &QWidget::close);
    connect(helpItem, &QAction::triggered, this, [this] { ShowHelp(); });

    // Opening the screen.
    ApplySoundSwitch();
    ApplyRoundOutline(start_, 100, 100);
    CentreOnDisplay(this);
    background_ = LoadPictureHolder(this, QStringLiteral("bmp/blue.bmp"));
    TileBackground(this, background_);
}

void Form6::BuildBoards() {
    const QFont title = SongFont(12, true);
    // Cells are counted as overlapping by one pixel, so nine of 31 take 9 * 30 + 1 = 271, not 279.
    const int side = 9 * (kCellSize - 1) + 1;
    // The upper grid starts at 36 and ends at 307; 28 more for the gap puts the lower one at 335.
    // The two red lines lie in that gap, at 316 and 323.
    const int ownTop = 36 + side + 28;
    MakeLabel(area_, QStringLiteral("Label2_0"), QStringLiteral("敌方"), title, QRect(kLeft, 8, side, 24));
    auto* target = board9::MakeGrid9(QStringLiteral("lblCube1"), kCellSize, area_);
    target->move(kLeft, 36);
    // Two red lines between the grids.
    MakeBar(area_, QStringLiteral("Line1"), QColor(255, 0, 0), QRect(kLeft - 6, 36 + side + 9, side + 12, 3));
    MakeBar(area_, QStringLiteral("Line2"), QColor(255, 0, 0), QRect(kLeft - 6, 36 + side + 16, side + 12, 3));
    auto* own = board9::MakeGrid9(QStringLiteral("lblCube"), kCellSize, area_);
    own->move(kLeft, ownTop);
    MakeLabel(area_, QStringLiteral("Label2_1"), QStringLiteral("你"), title, QRect(kLeft, ownTop + side + 4, side, 24));
}

void Form6::BuildPanel() {
    // Colour key: three bars beside the three parts of one text, a part a line.
    const QFont keyFont = SongFont(12);
    const QString keyText = QStringLiteral(" 表示击中机头    表示击中机身    表示未击中");
    const QFontMetrics fm(keyFont);
    const int lineHeight = fm.lineSpacing();
    // Wide enough for the first part and half a character more, so the next part's first character
    // no longer fits and word wrap starts a new line there. A wider label could pull that
    // character up and the bars would no longer match their lines.
    const int keyWidth = fm.horizontalAdvance(QStringLiteral(" 表示击中机头")) + fm.horizontalAdvance(QChar(0x8868)) / 2;
    const int barSide = 14;
    // The bar, the gap and the text are centred in the column as one group.
    const int keyLeft = kPanel + (kPanelWidth - keyWidth - barSide - 6) / 2;
    auto* key = MakeLabel(area_, QStringLiteral("Label8"), keyText, keyFont,
                          QRect(keyLeft + barSide + 4, 10, keyWidth, 3 * lineHeight + 4), Qt::AlignLeft | Qt::AlignTop);
    key->setWordWrap(true);
    // Centres the bar on the first text line: with a line height of 16 it starts at 10 + 1 = 11.
    // The other two bars follow at whole line heights, so they stay beside their parts whatever
    // the font's spacing.
    const int barTop = 10 + (lineHeight - barSide) / 2;
    MakeBar(area_, QStringLiteral("Label10"), QColor(80, 50, 150), QRect(keyLeft, barTop, barSide, barSide));
    MakeBar(area_, QStringLiteral("Label7"), QColor(255, 0, 0), QRect(keyLeft, barTop + lineHeight, barSide, barSide));
    MakeBar(area_, QStringLiteral("Label5"), QColor(0, 255, 255),
            QRect(keyLeft, barTop + 2 * lineHeight, barSide, barSide));

    // Score block and the round line.
    const int scoreTop = 22 + 3 * lineHeight;
    MakeLabel(area_, QStringLiteral("Label3"), QStringLiteral("比分"), SongFont(14, true),
              QRect(kPanel, scoreTop, kPanelWidth, 28));
    MakeLabel(area_, QStringLiteral("Label4"), QStringLiteral("我方   ：  敌方"), SongFont(12),
              QRect(kPanel, scoreTop + 30, kPanelWidth, 24));
    QLabel* score = MakeLabel(area_, QStringLiteral("Label6"), QStringLiteral("0   ：  0"), SongFont(18, true),
                              QRect(kPanel, scoreTop + 54, kPanelWidth, 34));
    QPalette red = score->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    score->setPalette(red);
    MakeLabel(area_, QStringLiteral("Label9"), QStringLiteral("本游戏采用19局10胜制"), SongFont(12),
              QRect(kPanel, scoreTop + 92, kPanelWidth, 24));
    MakeLabel(area_, QStringLiteral("Label11"), QStringLiteral("第 0 回合"), SongFont(12, true),
              QRect(kPanel, scoreTop + 118, kPanelWidth, 24));

    // The status line and the turn line above the placement crosses.
    const int linesTop = scoreTop + 152;
    MakeLine(area_, QStringLiteral("lblMsg"), QRect(kPanel + 30, linesTop, kPanelWidth - 60, 26));
    MakeLine(area_, QStringLiteral("Label13"), QRect(kPanel + 30, linesTop + 30, kPanelWidth - 60, 26));

    auto* cross1 = board9::MakeCross9(1, area_);
    auto* cross2 = board9::MakeCross9(2, area_);
    const int crossGap = 40;
    // Reads the widths of both crosses, so they must have their final size when MakeCross9
    // returns. Two crosses 100 wide with the gap of 40 would start at 326 + 45 = 371.
    const int crossX = kPanel + (kPanelWidth - cross1->width() - crossGap - cross2->width()) / 2;
    cross1->move(crossX, linesTop + 72);
    cross2->move(crossX + cross1->width() + crossGap, linesTop + 72);

    start_ = new StartButton(area_);
    // Leaves 12 pixels below the first cross, whose top is at linesTop + 72.
    start_->move(kPanel + (kPanelWidth - start_->width()) / 2, linesTop + 84 + cross1->height());

    back_ = new QPushButton(QStringLiteral("返回上一级"), area_);
    back_->setObjectName(QStringLiteral("Command4"));
    back_->setFont(SongFont(12));
    back_->setCursor(Qt::PointingHandCursor);
    // Measured from the bottom of the client area: 664 - 64 = 600, so the button ends at 636.
    back_->setGeometry(kPanel + (kPanelWidth - 130) / 2, kClientHeight - 64, 130, 36);
}

void Form6::BuildChat() {
    // The peer's address and the connect button.
    MakeLabel(area_, QStringLiteral("Label12"), QStringLiteral("对方IP:"), SongFont(12, true),
              QRect(kChat, 12, 64, 28), Qt::AlignLeft | Qt::AlignVCenter);
    auto* address = new QLineEdit(area_);
    address->setObjectName(QStringLiteral("Text1"));
    // Takes what the 64 wide caption leaves of the column, 172, and so ends at its right edge,
    // 906, like the buttons below.
    address->setGeometry(kChat + 64, 12, kChatWidth - 64, 28);
    auto* connectButton = new QPushButton(QStringLiteral("连接"), area_);
    connectButton->setObjectName(QStringLiteral("Command2"));
    connectButton->setFont(SongFont(12));
    connectButton->setGeometry(kChat + kChatWidth - 90, 48, 90, 32);

    // The chat: the log above, the line being typed below it.
    MakeLabel(area_, QStringLiteral("Label16"), QStringLiteral("聊天窗口"), SongFont(12, true),
              QRect(kChat, 96, kChatWidth, 24));
    auto* log = new QPlainTextEdit(area_);
    log->setObjectName(QStringLiteral("txtWord"));
    log->setReadOnly(true);
    // Disabled as well as read-only, so the log takes neither focus nor mouse selection.
    log->setEnabled(false);
    log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The right column is stacked by hand: the log ends at 480, the input runs from 490 to 600 and
    // the send button from 610 to 642. Changing one height means moving whatever lies below it.
    log->setGeometry(kChat, 124, kChatWidth, 356);
    auto* input = new QPlainTextEdit(area_);
    input->setObjectName(QStringLiteral("txtSend"));
    input->setGeometry(kChat, 490, kChatWidth, 110);
    auto* send = new QPushButton(QStringLiteral("发送"), area_);
    send->setObjectName(QStringLiteral("Command3"));
    send->setFont(SongFont(12));
    send->setToolTip(QStringLiteral("Ctrl+Enter可发送信息"));
    send->setGeometry(kChat + kChatWidth - 90, 610, 90, 32);
}

}  // namespace kestrova

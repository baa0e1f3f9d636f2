/*
 * Shows a game between two players over the network, with the connection controls and a chat
 * beside the grids. Clicks and typed text go to game_, which sends through connection_ and paints
 * back through the Show methods; connection_ in turn delivers to game_ as its receiver and signals
 * the form about its own state. finder_, which may be null, fills the list of players on the local
 * network, and choosing one takes the same path as typing an address. The constructor builds the
 * widgets, then wires the signals, then opens the listener and loads the game, and that order must
 * hold.
 */
#include "Form6.h"

#include "gui/widgets/CellGrid.h"
#include "gui/widgets/ChatInput.h"
#include "gui/widgets/ChatLogBox.h"
#include "netio/ChatText.h"
#include "net/NetGame.h"
#include "netio/PeerConnection.h"
#include "netio/PeerFinder.h"
#include "gui/widgets/Decoration.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/KeyText.h"
#include "gui/widgets/PlacementCrossPair.h"
#include "gui/widgets/ScoreBlock.h"
#include "gui/widgets/ScreenLabels.h"
#include "gui/widgets/StartButton.h"
#include "gui/widgets/StatusLine.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>

#include <algorithm>

namespace kestrova::gui {

namespace {

constexpr int kCellSize = 31;
constexpr int kLeft = 24;          // left edge of the two grids
constexpr int kPanel = 326;        // the middle column: key, score, placement, start
constexpr int kPanelWidth = 330;
constexpr int kChat = kPanel + kPanelWidth + 14;  // the right column: connection and chat
constexpr int kChatWidth = 236;
// 670 + 236 + 18 = 924 pixels, where 670 is the left edge of the chat column.
constexpr int kClientWidth = kChat + kChatWidth + 18;
constexpr int kClientHeight = 664;

// A centred line of text on white (the status and turn lines).
QLabel* MakeLine(QWidget* parent, const QString& name, QRect geometry) {
    auto* l = new StatusLine(parent);
    l->setObjectName(name);
    l->setFont(SongFont(12, true));
    l->setGeometry(geometry);
    return l;
}

}  // namespace

// connection_ is a child of the form and game_ keeps working through it, so it has to exist before
// game_ is built. Setting the lowest bit of the random number means NetGame never receives zero: 0
// becomes 1 and 6 becomes 7, while odd numbers stay as they are.
Form6::Form6(quint16 listenPort, std::unique_ptr<netio::PeerFinder> finder, QWidget* parent)
    : GameScreen(ScreenId::Form6, ScreenId::frmH99net, parent),
      connection_(new netio::PeerConnection(listenPort, this)),
      game_(std::make_unique<net::NetGame>(static_cast<net::NetView&>(*this), *connection_,
                                           QRandomGenerator::system()->generate64() | 1)),
      finder_(std::move(finder)) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("网络对战"));

    // Menus: 开始 (开始, 退出), 设置声音 (开启声音), 游戏帮助 (帮助).
    QMenu* game = menuBar()->addMenu(QStringLiteral("开始"));
    game->setObjectName(QStringLiteral("mnuS"));
    QAction* start = game->addAction(QStringLiteral("开始"));
    start->setObjectName(QStringLiteral("mnuStart"));
    // Two shortcuts start a round: the platform's usual key for New, and F2.
    start->setShortcuts({QKeySequence(QKeySequence::New), QKeySequence(Qt::Key_F2)});
    game->addSeparator();
    QAction* exit = game->addAction(QStringLiteral("退出"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* sound = menuBar()->addMenu(QStringLiteral("设置声音"));
    sound->setObjectName(QStringLiteral("mnuWav"));
    AddSoundItem(sound);
    QMenu* help = menuBar()->addMenu(QStringLiteral("游戏帮助"));
    help->setObjectName(QStringLiteral("mnuH"));
    QAction* helpItem = help->addAction(QStringLiteral("帮助"));
    helpItem->setObjectName(QStringLiteral("mnuHelp"));
    helpItem->setShortcut(QKeySequence::HelpContents);

    // Parent of the widgets made by the three Build methods, so their coordinates leave out the
    // menu bar. The box area further down is computed from turnLine_ and start_, and so has to
    // wait for BuildPanel.
    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("Form6Client"));
    setCentralWidget(area_);
    BuildBoards();
    BuildPanel();
    BuildChat();
    area_->setFixedSize(kClientWidth, kClientHeight);
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // Boxes stand over the placement crosses, clear of the grids and of the
    // status and turn lines.
    const int menuHeight = menuBar()->sizeHint().height();
    // The widget positions are relative to area_, so the menu height is added to get window
    // coordinates. If the key font's line is 16 high, the turn line covers 252 to 277 and the
    // boxes start at 277 + 8 = 285 below the menu bar.
    const int boxTop = menuHeight + turnLine_->geometry().bottom() + 8;
    const int boxBottom = menuHeight + start_->geometry().bottom();
    // The height never falls under 120, even if the start button stands close under the turn line.
    setProperty("boxArea", QRect(kPanel, boxTop, kPanelWidth, std::max(120, boxBottom - boxTop)));

    // Leaving: the return button and "退出" close the screen, which shows
    // the menu again.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(back_, &QPushButton::clicked, this, &QWidget::close);
    connect(helpItem, &QAction::triggered, this, [this] { ShowHelp(); });
    connect(start, &QAction::triggered, this, [this] { game_->StartRound(); });

    // Opening the screen.
    ApplySoundSwitch();
    ApplyRoundOutline(start_, 100, 100);
    CentreOnDisplay(this);
    // Both are wired before OpenListener is called, so that what the connection signals while
    // opening reaches the status line and the finder.
    WireConnection();
    WireFinder();
    address_->setEnabled(true);
    connect_->setEnabled(true);
    address_->clear();
    connection_->OpenListener();
    // Load comes after SetReceiver and the Build methods, as the game paints through widgets that
    // must exist by then.
    game_->Load();
    // The new round empties the status line; a port that could not be had
    // is still worth saying.
    if (!connection_->ListenProblem().isEmpty()) status_->setText(connection_->ListenProblem());
    // Called after OpenListener because the text depends on whether the port is being listened on.
    ShowHere();
    address_->setFocus();
    TileBackground(this, LoadPictureHolder(this, QStringLiteral("bmp/blue.bmp")));
}

Form6::~Form6() = default;

void Form6::WireConnection() {
    // The connection gets a plain pointer; the form keeps ownership of game_.
    connection_->SetReceiver(game_.get());
    connect(connection_, &netio::PeerConnection::StatusText, status_, &QLabel::setText);
    // Once connected, the address field shows the peer and all three ways to start another
    // connection are closed: the field, the button and the list.
    connect(connection_, &netio::PeerConnection::Connected, this, [this](net::NetRole, const QString& peer) {
        address_->setText(peer);
        address_->setEnabled(false);
        connect_->setEnabled(false);
        peers_->setEnabled(false);
    });
    // Undoes what Connected did and empties the address, leaving the field ready for typing.
    connect(connection_, &netio::PeerConnection::PeerClosed, this, [this] {
        address_->clear();
        address_->setEnabled(true);
        connect_->setEnabled(true);
        peers_->setEnabled(true);
        address_->setFocus();
    });
    // While an attempt runs 连接 waits; the status line says where it goes.
    connect(connection_, &netio::PeerConnection::AttemptStarted, this, [this] { connect_->setEnabled(false); });
    // An attempt may end in success or failure, so the button follows the socket's state. If
    // Connected has already disabled it, the open socket keeps it disabled here.
    connect(connection_, &netio::PeerConnection::AttemptEnded, this,
            [this] { connect_->setEnabled(!connection_->GameSocketConnected()); });
    connect(connection_, &netio::PeerConnection::PeerSilent, this, &Form6::ShowSilence);
    connect(connect_, &QPushButton::clicked, this, &Form6::ConnectToPeer);
    connect(address_, &QLineEdit::returnPressed, this, &Form6::ConnectToPeer);
    connect(send_, &QPushButton::clicked, this, &Form6::SendChatLine);
    connect(input_, &ChatInput::SendRequested, this, &Form6::SendChatLine);
}

// Shared by the button, the Return key and the list of players. It reads the address field, so a
// caller with another address must write it there first.
void Form6::ConnectToPeer() { connection_->ConnectToPeer(address_->text()); }

void Form6::WireFinder() {
    // The shown address is refreshed even without a finder, because the port is part of it only
    // while listening.
    connect(connection_, &netio::PeerConnection::ListenerChanged, this, [this](bool listening) {
        ShowHere();
        if (!finder_) return;
        // Announced while this copy waits for a connection, and only then.
        if (listening) finder_->StartAnnouncing(connection_->ListenPort());
        else finder_->StopAnnouncing();
    });
    // activated comes only from a choice by the user. The setCurrentIndex(-1) calls in ShowPeer
    // and ForgetPeer therefore do not start a connection.
    connect(peers_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index < 0 || !peers_->isEnabled()) return;
        // The address was stored by ShowPeer under Qt::UserRole + 1, and goes into the field
        // because ConnectToPeer reads it from there.
        address_->setText(peers_->itemData(index, Qt::UserRole + 1).toString());
        ConnectToPeer();
    });
    if (finder_) {
        // New and changed players share one slot, since ShowPeer adds an entry or updates the
        // existing one.
        connect(finder_.get(), &netio::PeerFinder::PeerAppeared, this, &Form6::ShowPeer);
        connect(finder_.get(), &netio::PeerFinder::PeerChanged, this, &Form6::ShowPeer);
        connect(finder_.get(), &netio::PeerFinder::PeerLeft, this, &Form6::ForgetPeer);
        connect(finder_.get(), &netio::PeerFinder::ResponderChanged, this, [this] { ShowFinderState(); });
    }
    // Also needed when finder_ is null: the list then still gets its placeholder and a hint in its
    // tooltip.
    ShowFinderState();
}

void Form6::ShowPeer(const netio::FoundPeer& peer) {
    const QString address = peer.AddressText();
    // Entries are matched by id, not by name, so two players with the same name stay apart and a
    // renamed one keeps its entry. findData searches Qt::UserRole, which is where addItem stores
    // the id.
    int index = peers_->findData(QVariant::fromValue(peer.id));
    if (index < 0) {
        peers_->addItem(peer.name, QVariant::fromValue(peer.id));
        // addItem appends, so the new entry is the last one. Qt also selects the first item added
        // to an empty list, which would hide the placeholder without the reset below.
        index = peers_->count() - 1;
        peers_->setCurrentIndex(-1);  // the list shows its hint until one is chosen
    }
    // Written for new and known entries alike, so a change of name, host or address replaces the
    // old values.
    peers_->setItemText(index, peer.name);
    peers_->setItemData(index, address, Qt::UserRole + 1);
    peers_->setItemData(index, peer.hostName + QStringLiteral("  ") + address, Qt::ToolTipRole);
    ShowFinderState();
}

// An id that is not in the list removes nothing. After a removal Qt may select a neighbouring
// entry, so the selection is cleared to bring the placeholder back.
void Form6::ForgetPeer(quint64 id) {
    const int index = peers_->findData(QVariant::fromValue(id));
    if (index >= 0) peers_->removeItem(index);
    peers_->setCurrentIndex(-1);
    ShowFinderState();
}

// Reads the number of entries from the list itself, so it must run after each change to it. With
// three players the placeholder ends in （3）, and with none the number is left out.
void Form6::ShowFinderState() {
    const netio::PeerFinder::Responder state =
        finder_ ? finder_->ResponderState() : netio::PeerFinder::Responder::NoDaemon;
    peers_->setPlaceholderText(peers_->count() ? QStringLiteral("局域网玩家（%1）").arg(peers_->count())
                                               : QStringLiteral("局域网玩家"));
    // The tooltip invites a choice only while the responder is available; otherwise it gives the
    // hint for the state it is in.
    peers_->setToolTip(state == netio::PeerFinder::Responder::Available
                           ? QStringLiteral("选择一位玩家即可连接")
                           : netio::PeerFinder::ResponderHint(state));
}

void Form6::ShowHere() {
    const QStringList addresses = netio::LocalAddresses();
    const quint16 port = connection_->ListenPort();
    // Falls back to the loopback address when the computer has no other to offer; the tooltip then
    // says that no peer can reach it.
    const QString first = addresses.isEmpty() ? QStringLiteral("127.0.0.1") : addresses.first();
    // The port only while this copy waits on it.
    here_->setText(QStringLiteral("本机：") +
                   (connection_->Listening() ? netio::HostPortText(first, port) : first));
    QStringList all;
    for (const QString& a : addresses) all << netio::HostPortText(a, port);
    here_->setToolTip(all.isEmpty() ? QStringLiteral("本机没有可供对方连接的网络地址") : all.join(u'\n'));
}

// A positive number of seconds shows the notice and zero or less takes it away. Suppose the line
// reads A: a call with 5 saves A and shows the notice, a call with 6 finds a notice there and
// saves nothing, and a call with 0 restores A. If another message has replaced the notice by then,
// that message stays.
void Form6::ShowSilence(int seconds) {
    const QString silent = QStringLiteral("对方无响应…（%1秒）");
    if (seconds > 0) {
        if (!status_->text().startsWith(QStringLiteral("对方无响应"))) statusBeforeSilence_ = status_->text();
        status_->setText(silent.arg(seconds));
    } else if (status_->text().startsWith(QStringLiteral("对方无响应"))) {
        status_->setText(statusBeforeSilence_);
    }
}

void Form6::SendChatLine() {
    const QString text = input_->toPlainText();
    // Only a text with no characters is refused; spaces or line breaks alone are sent.
    if (text.isEmpty()) {
        AskBox("没有信息可以发送", false);
        return;
    }
    // Held in a named variable because the string_view only points into it, and the bytes must
    // last until SendChat returns. The view carries its length, so it does not depend on a
    // terminating zero.
    const QByteArray gbk = netio::ChatToWire(text);
    game_->SendChat(std::string_view(gbk.constData(), static_cast<std::size_t>(gbk.size())));
    // The log gets the text as typed, not the converted bytes, and the field is emptied only after
    // both uses.
    log_->AppendChatLine(QStringLiteral("我："), text);
    input_->clear();
    input_->setFocus();
}

// The text arrives as wire bytes and is decoded here, the reverse of the conversion in
// SendChatLine.
void Form6::ShowPeerChat(const std::string& gbkText) {
    log_->AppendChatLine(QStringLiteral("对手："), netio::ChatFromWire(QByteArray::fromStdString(gbkText)));
}

void Form6::ShowOwnCell(int cell, CellMark mark, int caption) { ownGrid_->ShowCell(cell, mark, caption); }

void Form6::ShowTargetCell(int cell, CellMark mark) { targetGrid_->ShowCell(cell, mark); }

void Form6::ShowRoundLine(const std::string& text) { score_->ShowRoundLine(QString::fromStdString(text)); }

void Form6::ShowScore(const std::string& text) { score_->ShowScore(QString::fromStdString(text)); }

void Form6::ShowStatus(const std::string& text) { status_->setText(QString::fromStdString(text)); }

// Only the placement buttons follow the lock; the start button and its menu item are left as they
// are.
void Form6::ShowLocked(bool locked) { crosses_->EnableButtons(!locked); }

void Form6::ShowTurnLine(const std::string& text) { turnLine_->setText(QString::fromStdString(text)); }

void Form6::BuildBoards() {
    const QFont title = SongFont(12, true);
    // Nine steps of 30 pixels and a closing edge make 271, so the own grid starts at 36 + 271 + 28
    // = 335.
    const int side = 9 * (kCellSize - 1) + 1;
    const int ownTop = 36 + side + 28;
    MakeLabel(area_, QStringLiteral("Label2_0"), QStringLiteral("敌方"), title, QRect(kLeft, 8, side, 24));
    targetGrid_ = CellGrid::TwoAircraftGrid(QStringLiteral("lblCube1"), kCellSize, area_);
    targetGrid_->move(kLeft, 36);
    targetGrid_->setAccessibleName(QStringLiteral("敌方"));
    connect(targetGrid_, &CellGrid::cellClicked, this, [this](int cell) { game_->PlayerStrike(cell); });
    // Two red lines between the grids.
    MakeBar(area_, QStringLiteral("Line1"), QColor(255, 0, 0), QRect(kLeft - 6, 36 + side + 9, side + 12, 3));
    MakeBar(area_, QStringLiteral("Line2"), QColor(255, 0, 0), QRect(kLeft - 6, 36 + side + 16, side + 12, 3));
    ownGrid_ = CellGrid::TwoAircraftGrid(QStringLiteral("lblCube"), kCellSize, area_);
    ownGrid_->move(kLeft, ownTop);
    ownGrid_->setAccessibleName(QStringLiteral("你"));
    // The getter asks game_ for the match at each use, and moves go through MoveOwn so that
    // refusals are shown on the crosses.
    WirePlacementKeys(
        ownGrid_, 2, [this]() -> const Match& { return game_->Match(); },
        [this](int aircraft, PlacementAction action) { MoveOwn(aircraft, action); });
    MakeLabel(area_, QStringLiteral("Label2_1"), QStringLiteral("你"), title, QRect(kLeft, ownTop + side + 4, side, 24));
}

void Form6::BuildPanel() {
    // Colour key: three bars beside the three parts of one text, a part a line.
    const QFont keyFont = SongFont(12);
    const QString keyText = QStringLiteral(" 表示击中机头    表示击中机身    表示未击中");
    const QFontMetrics fm(keyFont);
    const int lineHeight = fm.lineSpacing();
    // Wide enough for the first part plus half a character. That leaves some slack for the part
    // itself but no room for a character of the next one, which is what breaks the text into a
    // part a line.
    const int keyWidth = fm.horizontalAdvance(QStringLiteral(" 表示击中机头")) + fm.horizontalAdvance(QChar(0x8868)) / 2;
    const int barSide = 14;
    // Centres the bar and the text as one block, with 6 pixels allowed for the gap between them.
    const int keyLeft = kPanel + (kPanelWidth - keyWidth - barSide - 6) / 2;
    auto* key = new KeyText(keyText, area_);
    key->setObjectName(QStringLiteral("Label8"));
    key->setFont(keyFont);
    key->setGeometry(keyLeft + barSide + 4, 10, keyWidth, 3 * lineHeight + 4);
    const int barTop = 10 + (lineHeight - barSide) / 2;
    MakeBar(area_, QStringLiteral("Label10"), MarkColour(MarkPalette::TwoAircraft, CellMark::StruckHead), QRect(keyLeft, barTop, barSide, barSide));
    MakeBar(area_, QStringLiteral("Label7"), MarkColour(MarkPalette::TwoAircraft, CellMark::StruckBody), QRect(keyLeft, barTop + lineHeight, barSide, barSide));
    MakeBar(area_, QStringLiteral("Label5"), MarkColour(MarkPalette::TwoAircraft, CellMark::Missed),
            QRect(keyLeft, barTop + 2 * lineHeight, barSide, barSide));

    // Score block, the round line last.
    const int scoreTop = 22 + 3 * lineHeight;
    score_ = new ScoreBlock({QStringLiteral("我方   ：  敌方"), 30, 54, 92, 118}, kPanelWidth, area_);
    score_->move(kPanel, scoreTop);

    // The status line and the turn line above the placement crosses.
    const int linesTop = scoreTop + 152;
    status_ = MakeLine(area_, QStringLiteral("lblMsg"), QRect(kPanel + 30, linesTop, kPanelWidth - 60, 26));
    turnLine_ = MakeLine(area_, QStringLiteral("Label13"), QRect(kPanel + 30, linesTop + 30, kPanelWidth - 60, 26));

    auto* crosses = new PlacementCrossPair(area_);
    crosses->move(kPanel + (kPanelWidth - crosses->width()) / 2, linesTop + 72);
    connect(crosses, &PlacementCrossPair::actionClicked, this, &Form6::MoveOwn);
    crosses_ = crosses;

    start_ = new StartButton(area_);
    // The crosses start at linesTop + 72, so adding their height to linesTop + 84 leaves 12 pixels
    // between them and the button.
    start_->move(kPanel + (kPanelWidth - start_->width()) / 2, linesTop + 84 + crosses->height());
    connect(start_, &StartButton::clicked, this, [this] { game_->StartRound(); });

    back_ = new QPushButton(QStringLiteral("返回上一级"), area_);
    back_->setObjectName(QStringLiteral("Command4"));
    back_->setFont(SongFont(12));
    back_->setCursor(Qt::PointingHandCursor);
    // Covers 600 to 636. BuildChat ends the send button and the input field at the same height, so
    // the two must be changed together.
    back_->setGeometry(kPanel + (kPanelWidth - 130) / 2, kClientHeight - 64, 130, 36);
}

void Form6::BuildChat() {
    // The peer's address and the connect button.
    MakeLabel(area_, QStringLiteral("Label12"), QStringLiteral("对方IP:"), SongFont(12, true),
              QRect(kChat, 12, 64, 28), Qt::AlignLeft | Qt::AlignVCenter);
    address_ = new QLineEdit(area_);
    address_->setObjectName(QStringLiteral("Text1"));
    address_->setGeometry(kChat + 64, 12, kChatWidth - 64, 28);
    address_->setPlaceholderText(QStringLiteral("IP或主机名[:端口]"));
    address_->setAccessibleName(QStringLiteral("对方IP"));
    connect_ = new QPushButton(QStringLiteral("连接"), area_);
    connect_->setObjectName(QStringLiteral("Command2"));
    connect_->setFont(SongFont(12));
    // The button takes the last 90 pixels of the column. The list beside it is 236 - 98 = 138
    // wide, which leaves a gap of 8.
    connect_->setGeometry(kChat + kChatWidth - 90, 48, 90, 32);
    // Beside 连接, the players found on the local network; under both, this
    // computer's address for the other player to type.
    peers_ = new QComboBox(area_);
    peers_->setObjectName(QStringLiteral("cmbPeers"));
    peers_->setFont(SongFont(10.5));
    peers_->setGeometry(kChat, 50, kChatWidth - 98, 28);
    peers_->setAccessibleName(QStringLiteral("局域网中的玩家"));
    // Created empty; ShowHere fills it once the state of the listener is known.
    here_ = MakeLabel(area_, QStringLiteral("lblHere"), QString(), SongFont(9), QRect(kChat, 80, kChatWidth, 16),
                      Qt::AlignLeft | Qt::AlignVCenter);

    // The chat: the log above, the line being typed below it with the send
    // button beside it, level with "返回上一级".
    MakeLabel(area_, QStringLiteral("Label16"), QStringLiteral("聊天窗口"), SongFont(12, true),
              QRect(kChat, 96, kChatWidth, 24));
    log_ = new ChatLogBox(area_);
    log_->setGeometry(kChat, 124, kChatWidth, 356);
    log_->setAccessibleName(QStringLiteral("聊天窗口"));
    const int buttonWidth = 64;
    const int inputTop = 490;
    // 664 - 28 = 636, which makes the input field 636 - 490 = 146 high and puts the top of the
    // send button at 600.
    const int bottom = kClientHeight - 28;  // the bottom of "返回上一级"
    input_ = new ChatInput(area_);
    input_->setGeometry(kChat, inputTop, kChatWidth - buttonWidth - 8, bottom - inputTop);
    input_->setAccessibleName(QStringLiteral("输入信息"));
    input_->setAccessibleDescription(QStringLiteral("Ctrl+Enter可发送信息"));
    send_ = new QPushButton(QStringLiteral("发送"), area_);
    send_->setObjectName(QStringLiteral("Command3"));
    send_->setFont(SongFont(12));
    send_->setToolTip(QStringLiteral("Ctrl+Enter可发送信息"));
    send_->setGeometry(kChat + kChatWidth - buttonWidth, bottom - 36, buttonWidth, 36);
}

// A placement move from a button or a key; a refused one says so by its button.
void Form6::MoveOwn(int aircraft, PlacementAction action) {
    if (!game_->MoveOwnAircraft(aircraft, action)) crosses_->ShowRefused(aircraft, action);
}

}  // namespace kestrova::gui

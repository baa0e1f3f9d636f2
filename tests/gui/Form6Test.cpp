// Two network screens in one process, on free loopback ports.
#include "ScreenDriver.h"

#include "gui/widgets/MarkColours.h"
#include "gui/screens/Form6.h"
#include "net/Wire.h"
#include "netio/PeerConnection.h"
#include "gui/widgets/CellLabel.h"
#include "gui/widgets/Fit.h"
#include "gui/widgets/StatusLine.h"
#include "gui/screens/Screens.h"
#include "tests/doubles/ScriptedPeerFinder.h"
#include "tests/support/TestServices.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace kestrova::gui {

using namespace kestrova::netio;
using namespace kestrova::platform;
namespace {

// Upper bound on a wait, not a fixed delay: WaitFor returns as soon as its condition holds, so a
// passing test rarely comes near five seconds and a failing one takes them in full.
constexpr int kWaitMs = 5000;

// Owns one Form6 and reaches its widgets by object name through ScreenDriver. Port 0 lets the
// system pick a free port, so several screens can listen side by side. The form takes ownership of
// the finder; a test that keeps the raw pointer may use it while the form lives.
struct Screen : ScreenDriver {
    // finder: the players found on the local network, as a test scripts them.
    explicit Screen(netio::ScriptedPeerFinder* finder = nullptr)
        : form(std::make_unique<Form6>(0, std::unique_ptr<netio::PeerFinder>(finder))) {
        Drive(form.get());
        form->show();
    }

    QString Status() const { return Text(QStringLiteral("lblMsg")); }
    QLineEdit* Address() const { return Find<QLineEdit>("Text1"); }
    QPushButton* ConnectButton() const { return Find<QPushButton>("Command2"); }
    QString Log() const { return Find<QPlainTextEdit>("txtWord")->toPlainText(); }
    QPlainTextEdit* Input() const { return Find<QPlainTextEdit>("txtSend"); }
    // The port must be asked of the connection, because the form was built with port 0 and the
    // number is known only once it listens.
    QString Here() const { return QStringLiteral("127.0.0.1:%1").arg(form->Connection().ListenPort()); }
    QComboBox* Peers() const { return Find<QComboBox>("cmbPeers"); }

    // This only starts the attempt. The outcome arrives through the event loop, so a caller has to
    // wait for it, as Form6Test::Connect does.
    void ConnectTo(const Screen& other) const {
        Address()->setText(other.Here());
        Click("Command2");
    }
    // Characters as the keyboard hands them over (QTest knows only ASCII).
    void Type(const QString& text) const {
        for (QChar c : text) {
            // The character travels as the event's text, with Key_unknown as its key, so 你好
            // becomes two presses. sendEvent delivers them directly, and the box holds the text
            // when Type returns.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(Input(), &press);
        }
    }

    std::unique_ptr<Form6> form;
};

// Runs the event loop while it polls the condition. Both screens live in this one thread, so
// without the loop neither would accept, read or answer. It gives false on a timeout, which
// callers turn into a fatal failure with ASSERT_TRUE.
bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kWaitMs); }

// The service doubles and the screen registry are shared by the whole process, so they are reset
// before a test and emptied after it. The Form6 objects are not in the registry: they belong to
// Screen locals and are gone before TearDown runs.
class Form6Test : public ::testing::Test {
protected:
    void SetUp() override {
        TestServices().Reset();
        Screens::Instance().Register(ScreenId::frmBegin, [] { return StandIn(QStringLiteral("frmBegin")); });
    }
    void TearDown() override { Screens::Instance().DestroyAll(); }

    // The order of the arguments matters: "from" dials and "to" accepts, and the two then show
    // different status texts. Both ends are awaited, since the dialling socket can be up before
    // the other screen has handled the accept. A failed assertion here leaves this helper but not
    // the calling test.
    void Connect(Screen& from, Screen& to) {
        from.ConnectTo(to);
        ASSERT_TRUE(WaitFor([&] {
            return from.form->Connection().GameSocketConnected() && to.form->Connection().GameSocketConnected();
        }));
    }
};

TEST_F(Form6Test, ConnectingShowsTheOtherSideOnBothScreens) {
    Screen a, b;
    EXPECT_TRUE(a.Address()->isEnabled());
    EXPECT_TRUE(a.Address()->text().isEmpty());
    Connect(a, b);
    // The dialling side reads "connected with" the address, the accepting side reads that the
    // address connected "with you"; the wording tells the two roles apart.
    EXPECT_EQ(a.Status(), QStringLiteral("与127.0.0.1成功连接！"));
    EXPECT_EQ(b.Status(), QStringLiteral("127.0.0.1与你成功连接！"));
    for (const Screen* s : {&a, &b}) {
        EXPECT_EQ(s->Address()->text(), QStringLiteral("127.0.0.1"));
        EXPECT_FALSE(s->Address()->isEnabled());
        EXPECT_FALSE(s->ConnectButton()->isEnabled());
    }
}

TEST_F(Form6Test, OpensWithItsScoreBlock) {
    Screen a;
    EXPECT_EQ(a.Text("Label3"), QStringLiteral("比分"));
    EXPECT_EQ(a.Text("Label4"), QStringLiteral("我方   ：  敌方"));
    // The opening text has two blanks after the colon, while the score written after a round has
    // three ("1   ：   0"). The comparison is exact, so the two forms must not be merged.
    EXPECT_EQ(a.Text("Label6"), QStringLiteral("0   ：  0"));
    EXPECT_EQ(a.Find<QLabel>("Label6")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(a.Text("Label9"), QStringLiteral("本游戏采用19局10胜制"));
    EXPECT_EQ(a.Text("Label11"), QStringLiteral("第 0 回合"));
    // Lookup goes by object name exactly as spelled here, "Dowm1" included; renaming a widget in
    // the form alone would make this loop fail.
    for (const char* name : {"Up1", "Forth1", "Dowm1", "Back1", "Round1", "Up2", "Forth2", "Dowm2", "Back2", "Round2"})
        EXPECT_NE(a.Find(QLatin1String(name)), nullptr) << name;
}

TEST_F(Form6Test, EmptyAddressAsksForOne) {
    Screen a;
    // Return in the address box acts like the connect button. The status is read straight
    // afterwards without a wait, so the check for an empty address has to happen before any
    // network work.
    QTest::keyClick(a.Address(), Qt::Key_Return);
    EXPECT_EQ(a.Status(), QStringLiteral("请输入对方IP！"));
    EXPECT_TRUE(a.Address()->isEnabled());
}

TEST_F(Form6Test, ChatLinesTravelWithTheirLineBreaks) {
    Screen a, b;
    Connect(a, b);
    a.Type(QStringLiteral("你好"));
    QTest::keyClick(a.Input(), Qt::Key_Return);  // a line break
    a.Type(QStringLiteral("再见"));
    QTest::keyClick(a.Input(), Qt::Key_Return, Qt::ControlModifier);
    // A log entry is a line break, the speaker and the text, so the first entry leaves an empty
    // line on top. The break typed inside the message stays within the one entry and does not
    // split it in two.
    EXPECT_EQ(a.Log(), QStringLiteral("\n我：你好\n再见"));
    EXPECT_TRUE(a.Input()->toPlainText().isEmpty());
    // A widget reports focus only while its window is active. On a desktop that gives the test
    // window no activation the focus cannot be judged, so the second half lets that case pass.
    EXPECT_TRUE(a.Input()->hasFocus() || !a.form->isActiveWindow());
    ASSERT_TRUE(WaitFor([&] { return !b.Log().isEmpty(); }));
    EXPECT_EQ(b.Log(), QStringLiteral("\n对手：你好\n再见"));

    b.Type(QStringLiteral("好的"));
    b.Click("Command3");
    // A's log already holds its own message, so waiting for it to be non-empty would succeed at
    // once; the wait looks for B's line at the end instead.
    ASSERT_TRUE(WaitFor([&] { return a.Log().endsWith(QStringLiteral("对手：好的")); }));
    EXPECT_EQ(b.Log(), QStringLiteral("\n对手：你好\n再见\n我：好的"));
    EXPECT_EQ(b.Find<QPushButton>("Command3")->toolTip(), QStringLiteral("Ctrl+Enter可发送信息"));
}

TEST_F(Form6Test, EmptyInputSendsNothing) {
    Screen a, b;
    Connect(a, b);
    a.Click("Command3");
    QTest::keyClick(a.Input(), Qt::Key_Return, Qt::ControlModifier);
    // One box for the button and one for Ctrl+Enter make two. The assertion is fatal because the
    // lines below index into the list.
    ASSERT_EQ(TestServices().dialogs.shown.size(), 2u);
    EXPECT_EQ(TestServices().dialogs.shown[0].text, QStringLiteral("没有信息可以发送"));
    EXPECT_FALSE(TestServices().dialogs.shown[0].withCancel);
    // Nothing signals that a message was not sent, so the test lets the loop run for 100 ms, long
    // enough for a stray one to cross the loopback, before it finds both logs empty.
    QTest::qWait(100);
    EXPECT_TRUE(a.Log().isEmpty());
    EXPECT_TRUE(b.Log().isEmpty());
}

TEST_F(Form6Test, ChatBeforeAnyConnectionStaysInTheOwnLog) {
    Screen a;
    a.Type(QStringLiteral("有人吗"));
    QTest::keyClick(a.Input(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(a.Log(), QStringLiteral("\n我：有人吗"));
    // Before a first connection an undelivered line draws no remark. After a peer has left, the
    // same action does put a message on the status line, as the next test checks.
    EXPECT_TRUE(a.Status().isEmpty());
}

TEST_F(Form6Test, PeerLeavingFreesTheAddressBoxForANewConnection) {
    Screen a, b, c;
    Connect(a, b);
    // Destroying the form drops its end of the connection, which is what B notices. The driver in
    // A has no form from here on, so A must not be used again in this test.
    a.form.reset();  // A leaves its screen
    ASSERT_TRUE(WaitFor([&] { return b.Status() == QStringLiteral("对方已关闭！"); }));
    EXPECT_TRUE(b.Address()->text().isEmpty());
    EXPECT_TRUE(b.Address()->isEnabled());
    EXPECT_TRUE(b.ConnectButton()->isEnabled());
    // A chat line now goes nowhere, and says so.
    b.Type(QStringLiteral("喂"));
    QTest::keyClick(b.Input(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(b.Status(), QStringLiteral("没有连接或是对方已关闭！"));
    EXPECT_EQ(b.Log(), QStringLiteral("\n我：喂"));

    // B was the accepting side before and now dials, so the roles are not fixed by the first
    // connection. A third screen is needed as A's form is gone.
    Connect(b, c);
    EXPECT_EQ(b.Status(), QStringLiteral("与127.0.0.1成功连接！"));
    EXPECT_EQ(c.Status(), QStringLiteral("127.0.0.1与你成功连接！"));
}

// The default layout: aircraft heads on cells 76 and 31; cell 0 is empty.
constexpr int kHead1 = 76, kHead2 = 31, kEmpty = 0;

// A cell shows its mark by its background colour, so the test compares that colour with the one
// the two-aircraft palette gives for the expected mark.
bool Shows(const CellLabel* cell, CellMark mark) { return cell->Background() == MarkColour(MarkPalette::TwoAircraft, mark); }

// Both press start, A takes both of B's heads, B misses once in between.
void PlayRoundAWins(const Screen& a, const Screen& b) {
    a.Click("Picture1");
    // B must hear A's start before it presses its own. The round then begins on B at once, and A
    // learns of it from B's message, which the next wait covers.
    ASSERT_TRUE(WaitFor([&] { return b.Status() == QStringLiteral("对方已开始！"); }));
    b.Click("Picture1");
    ASSERT_TRUE(WaitFor([&] { return a.Status() == QStringLiteral("游戏开始！"); }));
    a.Strike(kHead1);
    // A hit does not earn another strike: after taking the first head A has to wait while B
    // strikes. The wait is needed, for a strike made before the turn has arrived would not count.
    ASSERT_TRUE(WaitFor([&] { return b.Text("Label13") == QStringLiteral("我方进攻"); }));
    b.Strike(kEmpty);
    ASSERT_TRUE(WaitFor([&] { return a.Text("Label13") == QStringLiteral("我方进攻"); }));
    // Returns right after the deciding strike, without waiting for the round to close on either
    // screen; callers wait for the sign of the end they need.
    a.Strike(kHead2);
}

// True when the ten buttons are all in the state asked for. The two questions are not opposites:
// with nine live and one grey, both PlacementEnabled(s, true) and PlacementEnabled(s, false) give
// false.
bool PlacementEnabled(const Screen& s, bool enabled) {
    for (const char* name : {"Up1", "Forth1", "Dowm1", "Back1", "Round1", "Up2", "Forth2", "Dowm2", "Back2", "Round2"})
        if (s.Find(QLatin1String(name))->isEnabled() != enabled) return false;
    return true;
}

// A side's own start greys its placement buttons until its next round; the
// other side's stay live until it starts too. Unconnected, start locks nothing.
TEST_F(Form6Test, StartGreysThisSidesPlacementUntilTheNextRound) {
    Screen alone;
    alone.Click("Picture1");
    EXPECT_EQ(alone.Status(), QStringLiteral("等待对方开始！"));
    // The status already says it is waiting for the other side, yet placement stays live, because
    // with no peer there is no round to protect.
    EXPECT_TRUE(PlacementEnabled(alone, true));

    Screen a, b;
    Connect(a, b);
    a.Click("Picture1");
    // A's own press locks A without any answer from B, so no wait is needed here. Below, hearing
    // A's start leaves B's buttons live until B presses too.
    EXPECT_TRUE(PlacementEnabled(a, false));
    ASSERT_TRUE(WaitFor([&] { return b.Status() == QStringLiteral("对方已开始！"); }));
    EXPECT_TRUE(PlacementEnabled(b, true));
    b.Click("Picture1");
    EXPECT_TRUE(PlacementEnabled(b, false));
    ASSERT_TRUE(WaitFor([&] { return a.Text("Label13") == QStringLiteral("我方进攻"); }));
    a.Strike(kHead1);
    ASSERT_TRUE(WaitFor([&] { return b.Text("Label13") == QStringLiteral("我方进攻"); }));
    b.Strike(kEmpty);
    ASSERT_TRUE(WaitFor([&] { return a.Text("Label13") == QStringLiteral("我方进攻"); }));
    a.Strike(kHead2);
    // The lock is released by the end of the round, which A's second head brings about; both sides
    // are awaited since they get there at different moments.
    ASSERT_TRUE(WaitFor([&] { return PlacementEnabled(a, true) && PlacementEnabled(b, true); }));
    EXPECT_EQ(a.Text("Label11"), QStringLiteral("第 0 回合"));
}

// Follows a round message by message and checks both screens after each step. Where a screen acts
// on its own click the check is immediate; where it depends on the other side's message there is a
// wait first.
TEST_F(Form6Test, OneRoundOverRealSockets) {
    Screen a, b;
    Connect(a, b);
    a.Click("Picture1");
    EXPECT_EQ(a.Status(), QStringLiteral("等待对方开始！"));
    ASSERT_TRUE(WaitFor([&] { return b.Status() == QStringLiteral("对方已开始！"); }));
    b.Click("Picture1");
    EXPECT_EQ(b.Status(), QStringLiteral("游戏开始！"));
    EXPECT_EQ(b.Text("Label13"), QStringLiteral("对方进攻"));
    ASSERT_TRUE(WaitFor([&] { return a.Status() == QStringLiteral("游戏开始！"); }));
    EXPECT_EQ(a.Text("Label13"), QStringLiteral("我方进攻"));

    // The striker's cell waits for the answer.
    a.Strike(kHead1);
    // The turn passes and the count rises as soon as the strike is sent. Only the mark on the cell
    // depends on the answer, which is awaited below.
    EXPECT_EQ(a.Text("Label13"), QStringLiteral("对方进攻"));
    EXPECT_EQ(a.Text("Label11"), QStringLiteral("第 1 回合"));
    ASSERT_TRUE(WaitFor([&] { return a.Status() == QStringLiteral("已击中敌方一个机头！"); }));
    EXPECT_TRUE(Shows(a.Target(kHead1), CellMark::StruckHead));
    // B needs no wait of its own: the answer A has just shown came from B's handling of the
    // strike, so B's status, cell and turn are already settled.
    EXPECT_EQ(b.Status(), QStringLiteral("已被敌方击中一个机头！"));
    EXPECT_TRUE(Shows(b.Own(kHead1), CellMark::StruckHead));
    EXPECT_EQ(b.Text("Label13"), QStringLiteral("我方进攻"));

    b.Strike(kEmpty);
    ASSERT_TRUE(WaitFor([&] { return Shows(b.Target(kEmpty), CellMark::Missed); }));
    EXPECT_EQ(a.Text("Label13"), QStringLiteral("我方进攻"));

    // The round end: each box is open while the other side's messages go on
    // arriving, as a real modal box lets them.
    QStringList boxes;
    // qWait runs a nested event loop inside the box, so messages are handled while the code that
    // opened it has not yet returned. That exposes a round end that would be run twice or out of
    // order by a late message.
    TestServices().dialogs.onShow = [&](const QString& text) {
        boxes << text;
        QTest::qWait(150);
    };
    a.Strike(kHead2);
    ASSERT_TRUE(WaitFor([&] { return boxes.size() == 2; }));
    // The callback holds a reference to the local list while the dialog double outlives this test,
    // so it is taken off before the list goes out of scope.
    TestServices().dialogs.onShow = nullptr;
    EXPECT_TRUE(boxes.contains(QStringLiteral("本局你获胜")));
    EXPECT_TRUE(boxes.contains(QStringLiteral("本局你输了!")));
    // The own score stands first on each screen, so one result reads 1 to 0 for A and 0 to 1 for
    // B.
    ASSERT_TRUE(WaitFor([&] { return a.Text("Label6") == QStringLiteral("1   ：   0"); }));
    EXPECT_EQ(b.Text("Label6"), QStringLiteral("0   ：   1"));
    // Both are ready for the next round, the connection still up.
    QTest::qWait(100);
    for (const Screen* s : {&a, &b}) {
        EXPECT_EQ(s->Text("Label11"), QStringLiteral("第 0 回合"));
        EXPECT_TRUE(s->Status().isEmpty()) << s->Status().toStdString();
        EXPECT_TRUE(s->form->Connection().GameSocketConnected());
    }
    // Counted again after the extra 100 ms, so a late message that opened a third box would show
    // up here.
    EXPECT_EQ(boxes.size(), 2);
}

// The connection breaks mid-round without either screen closing; the side
// that had been accepting connects back, strikes next, and the round ends on
// both screens.
TEST_F(Form6Test, AReconnectMidRoundFinishesTheRound) {
    Screen a, b;
    Connect(a, b);
    // Here the two starts follow each other with no wait between them, and A, which connected,
    // must still get the first strike.
    a.Click("Picture1");
    b.Click("Picture1");
    ASSERT_TRUE(WaitFor([&] { return a.Text("Label13") == QStringLiteral("我方进攻"); }));
    a.Strike(kHead1);
    ASSERT_TRUE(WaitFor([&] { return b.Text("Label13") == QStringLiteral("我方进攻"); }));

    // A reset at B's turn: both see the peer gone, both listen again.
    for (QTcpSocket* socket : b.form->Connection().findChildren<QTcpSocket*>())
        if (socket->state() == QAbstractSocket::ConnectedState) socket->abort();
    // abort() drops the socket at once without closing a form. Both sides have to reach the same
    // state as if the peer had left, and be listening again, before either can dial.
    ASSERT_TRUE(WaitFor([&] {
        return a.Status() == QStringLiteral("对方已关闭！") && b.Status() == QStringLiteral("对方已关闭！");
    }));
    EXPECT_TRUE(a.form->Connection().Listening());
    EXPECT_TRUE(b.form->Connection().Listening());

    // The roles are swapped on purpose: B accepted the first connection and dials the second. The
    // round goes on with A's hit on 76 still counted.
    Connect(b, a);
    EXPECT_EQ(b.Text("Label13"), QStringLiteral("我方进攻"));
    ASSERT_TRUE(WaitFor([&] { return a.Text("Label13") == QStringLiteral("对方进攻"); }));
    // A already holds head 76, so if this strike on 31 counted, A would win here. The final score
    // of 1 to 0 for B shows that it was dropped.
    a.Strike(kHead2);  // not A's turn any more
    b.Strike(kHead1);
    ASSERT_TRUE(WaitFor([&] { return Shows(b.Target(kHead1), CellMark::StruckHead); }));
    EXPECT_EQ(a.Text("Label13"), QStringLiteral("我方进攻"));
    EXPECT_TRUE(Shows(a.Own(kHead1), CellMark::StruckHead));
    a.Strike(kEmpty);
    ASSERT_TRUE(WaitFor([&] { return b.Text("Label13") == QStringLiteral("我方进攻"); }));
    b.Strike(kHead2);
    // Both boxes are awaited through the double's record. Which side's box opens first is not
    // fixed, so the texts are looked up without regard to order.
    ASSERT_TRUE(WaitFor([&] { return TestServices().dialogs.shown.size() == 2; }));
    QStringList boxes;
    for (const auto& shown : TestServices().dialogs.shown) boxes << shown.text;
    EXPECT_TRUE(boxes.contains(QStringLiteral("本局你获胜")));
    EXPECT_TRUE(boxes.contains(QStringLiteral("本局你输了!")));
    ASSERT_TRUE(WaitFor([&] { return b.Text("Label6") == QStringLiteral("1   ：   0"); }));
    EXPECT_EQ(a.Text("Label6"), QStringLiteral("0   ：   1"));
}

// A peer that keeps only to the protocol drops the connection at its own
// turn; after this side connects again, this side strikes next, as the peer
// expects.
TEST_F(Form6Test, AfterReconnectingToAPlainPeerThisSideStrikes) {
    // A bare server stands in for the other player, so the test sees the exact bytes this side
    // sends and writes the replies by hand.
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
    QByteArray heard;  // past this copy's introduction, which such a peer ignores
    QTcpSocket* socket = nullptr;
    QObject::connect(&peer, &QTcpServer::newConnection, [&] {
        socket = peer.nextPendingConnection();
        // The handler keeps its own copy of the pointer, because the shared variable is set to
        // null and then to a new socket when the connection is made a second time.
        QObject::connect(socket, &QTcpSocket::readyRead, [&, s = socket] {
            heard += s->readAll();
            const auto intro = static_cast<qsizetype>(net::kIntroductionLength);
            // TCP may deliver the introduction in pieces, so bytes are gathered until its full
            // length is there and then cut off. What remains is game traffic, which the waits
            // below compare exactly.
            if (heard.startsWith('K') && heard.size() >= intro) heard.remove(0, intro);
        });
    });
    // flush() hands the bytes to the system at once instead of leaving them until the event loop
    // next runs.
    auto send = [&](const char* bytes) {
        socket->write(bytes);
        socket->flush();
    };
    Screen a;
    const QString address = QStringLiteral("127.0.0.1:%1").arg(peer.serverPort());
    a.Address()->setText(address);
    a.Click("Command2");
    ASSERT_TRUE(WaitFor([&] { return socket != nullptr && a.form->Connection().GameSocketConnected(); }));
    a.Click("Picture1");
    ASSERT_TRUE(WaitFor([&] { return heard == "1"; }));
    send("1");
    ASSERT_TRUE(WaitFor([&] { return a.Text("Label13") == QStringLiteral("我方进攻"); }));
    a.Strike(kEmpty);
    // The buffer grows over the connection: the "1" of the start, then "211" for the strike on
    // cell 0. The reply "5" is shown as a miss.
    ASSERT_TRUE(WaitFor([&] { return heard == "1211"; }));
    send("5");
    ASSERT_TRUE(WaitFor([&] { return Shows(a.Target(kEmpty), CellMark::Missed); }));
    EXPECT_EQ(a.Text("Label13"), QStringLiteral("对方进攻"));

    socket->close();  // at the peer's turn
    ASSERT_TRUE(WaitFor([&] { return a.Status() == QStringLiteral("对方已关闭！"); }));
    // Both are cleared before dialling again; otherwise the next wait would be met by the old
    // socket, and the old bytes would spoil the exact comparison.
    socket = nullptr;
    heard.clear();
    a.Address()->setText(address);
    a.Click("Command2");
    ASSERT_TRUE(WaitFor([&] { return socket != nullptr && a.form->Connection().GameSocketConnected(); }));
    // Before the break it was the peer's turn, and the peer never struck. After this side has
    // dialled again the turn is its own.
    EXPECT_EQ(a.Text("Label13"), QStringLiteral("我方进攻"));
    a.Strike(kHead1);
    // The strike on cell 76 is the whole of what was heard, so no second start is sent after a
    // reconnect: the interrupted round simply continues.
    ASSERT_TRUE(WaitFor([&] { return heard == "259"; }));
    send("3");
    ASSERT_TRUE(WaitFor([&] { return Shows(a.Target(kHead1), CellMark::StruckHead); }));
    EXPECT_EQ(a.Status(), QStringLiteral("已击中敌方一个机头！"));
    // The count survives the break: the strike on cell 0 made it 1 and this one makes it 2.
    EXPECT_EQ(a.Text("Label11"), QStringLiteral("第 2 回合"));
}

TEST_F(Form6Test, WholeMatchToTenAndAFreshOne) {
    Screen a, b;
    Connect(a, b);
    for (int round = 1; round <= 10; ++round) {
        PlayRoundAWins(a, b);
        // A fatal assertion inside PlayRoundAWins returns only from that function, so the loop has
        // to look for the failure itself and stop.
        if (HasFatalFailure()) return;
        // B's label ends with A's wins, so after round 3 it ends in 3. The tenth win starts a
        // fresh match at 0 to 0, hence the remainder: 10 % 10 is 0, which differs from the 9 shown
        // before it.
        ASSERT_TRUE(WaitFor([&] { return b.Text("Label11") == QStringLiteral("第 0 回合") &&
                                          a.Text("Label11") == QStringLiteral("第 0 回合") &&
                                          b.Text("Label6").endsWith(QString::number(round % 10)); }))
            << "round " << round;
    }
    QStringList texts;
    for (const auto& shown : TestServices().dialogs.shown) texts << shown.text;
    // Nine rounds end with the plain box. The tenth decides the match, and the question about
    // playing again takes its place, once on each side.
    EXPECT_EQ(texts.count(QStringLiteral("本局你获胜")), 9);
    EXPECT_EQ(texts.count(QStringLiteral("你赢了，是否再来？")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("你败了，是否再来？")), 1);
    // OK on both: a fresh match.
    EXPECT_EQ(a.Text("Label6"), QStringLiteral("0   ：   0"));
    EXPECT_EQ(b.Text("Label6"), QStringLiteral("0   ：   0"));
    EXPECT_EQ(TestServices().exit.calls, 0);
}

TEST_F(Form6Test, TakenPortIsSaidOnTheStatusLine) {
    Screen a;
    // Opened on the very port that A is holding, so its attempt to listen fails. The form must
    // still come up, and say that dialling out remains possible.
    Form6 second(a.form->Connection().ListenPort());
    const QString status = ScreenDriver(&second).Text(QStringLiteral("lblMsg"));
    EXPECT_TRUE(status.contains(QStringLiteral("已被占用"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("仍可连接对方"))) << status.toStdString();
}

TEST_F(Form6Test, SendButtonSitsBesideTheInputBox) {
    Screen a;
    const QRect input = a.Input()->geometry();
    const QRect send = a.Find<QPushButton>("Command3")->geometry();
    const QRect back = a.Find<QPushButton>("Command4")->geometry();
    // geometry() is relative to the parent widget, so these comparisons mean something only while
    // the box and the buttons share one parent.
    EXPECT_GE(send.left(), input.right());
    EXPECT_TRUE(send.top() >= input.top() && send.bottom() <= input.bottom());
    EXPECT_EQ(send.top(), back.top());
}

// The connection says what it is doing: where it goes while 连接 waits, why
// it failed, and where this computer can be reached.
TEST_F(Form6Test, ConnectingSaysWhereAndWhyAndShowsThisComputer) {
    Screen a;
    EXPECT_EQ(a.Address()->placeholderText(), QStringLiteral("IP或主机名[:端口]"));
    const QString here = a.Text(QStringLiteral("lblHere"));
    EXPECT_TRUE(here.startsWith(QStringLiteral("本机："))) << here.toStdString();
    // Only the two ends of the line are checked, since the address in the middle depends on the
    // machine that runs the test.
    EXPECT_TRUE(here.endsWith(QStringLiteral(":%1").arg(a.form->Connection().ListenPort()))) << here.toStdString();

    // The probe listens just long enough to learn a free port number. Once it is closed nobody
    // answers there, and a connection to it is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 nobody = probe.serverPort();
    probe.close();
    a.Address()->setText(QStringLiteral("127.0.0.1:%1").arg(nobody));
    a.Click("Command2");
    EXPECT_EQ(a.Status(), QStringLiteral("正在连接 127.0.0.1:%1…").arg(nobody));
    EXPECT_FALSE(a.ConnectButton()->isEnabled()) << "pressed again, it would start the wait anew";
    ASSERT_TRUE(WaitFor([&] { return a.ConnectButton()->isEnabled(); }));
    EXPECT_EQ(a.Status(), QStringLiteral("没有连接或是对方已关闭！（对方拒绝连接）"));

    // Its own address: refused, and it still waits for the real peer.
    a.Address()->setText(a.Here());
    a.Click("Command2");
    ASSERT_TRUE(WaitFor([&] { return a.Status() == QStringLiteral("不能连接本机自己！"); }));
    EXPECT_TRUE(a.form->Connection().Listening());
    Screen b;
    // B dialling in successfully shows that the refused attempt on its own address left A's
    // listener in working order.
    Connect(b, a);
}

// A strike that is not answered while nothing at all comes from the peer is
// said on the status line with the seconds waited; once the peer is heard
// the line says what it said before.
TEST_F(Form6Test, AnAnswerThatDoesNotComeIsSaid) {
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
    QTcpSocket* socket = nullptr;
    QObject::connect(&peer, &QTcpServer::newConnection, [&] { socket = peer.nextPendingConnection(); });
    Screen a;
    // Shortened so the test does not sit through the normal delay: with a look every 50 ms, a
    // silence of 200 ms is noticed soon after it is reached.
    netio::Liveness quick;
    quick.silentAfter = std::chrono::milliseconds(200);
    quick.tick = std::chrono::milliseconds(50);
    a.form->Connection().SetLiveness(quick);
    a.Address()->setText(QStringLiteral("127.0.0.1:%1").arg(peer.serverPort()));
    a.Click("Command2");
    ASSERT_TRUE(WaitFor([&] { return socket && a.form->Connection().GameSocketConnected(); }));
    a.Click("Picture1");
    socket->write("1");
    ASSERT_TRUE(WaitFor([&] { return a.Status() == QStringLiteral("游戏开始！"); }));
    a.Strike(0);
    // Only the beginning is compared, because the seconds that follow depend on when the line is
    // read.
    ASSERT_TRUE(WaitFor([&] { return a.Status().startsWith(QStringLiteral("对方无响应…（")); }));
    socket->write("5");
    ASSERT_TRUE(WaitFor([&] { return a.Status() == QStringLiteral("游戏开始！"); }));
}

// The players found on the local network are listed as they come and go;
// choosing one connects to it as 连接 does, and while connected the list
// waits, as this copy stops announcing itself.
TEST_F(Form6Test, PlayersFoundOnTheNetworkAreListedAndOneIsChosen) {
    // Handed to the form, which owns it from the next line on. The pointer is kept to script
    // arrivals and to read the counters, so A has to outlive its last use.
    auto* finder = new netio::ScriptedPeerFinder;
    Screen a(finder);
    Screen b;
    EXPECT_EQ(finder->starts, 1);
    EXPECT_EQ(finder->announcedPort, a.form->Connection().ListenPort());
    EXPECT_EQ(a.Peers()->count(), 0);
    EXPECT_EQ(a.Peers()->placeholderText(), QStringLiteral("局域网玩家"));

    // This entry carries B's real port, so choosing it reaches a live screen. The other one is
    // never dialled; its name of 200 characters is there to strain the layout.
    netio::FoundPeer friendly{1, QStringLiteral("王小明 @ desk"), QStringLiteral("desk.local"),
                              QHostAddress::LocalHost, b.form->Connection().ListenPort(), 1};
    netio::FoundPeer other{2, QString(200, QChar(u'长')), QStringLiteral("far.local"), QHostAddress(QStringLiteral("192.0.2.7")),
                           2000, 1};
    const QRect listPlace = a.Peers()->geometry();
    finder->Appear(friendly);
    finder->Appear(other);
    ASSERT_TRUE(WaitFor([&] { return a.Peers()->count() == 2; }));
    EXPECT_EQ(a.Peers()->itemText(0), QStringLiteral("王小明 @ desk"));
    EXPECT_EQ(a.Peers()->geometry(), listPlace) << "a long name moves nothing";
    // With index -1 the combo box shows its placeholder; an arrival that selected itself would
    // look like a choice the player made.
    EXPECT_EQ(a.Peers()->currentIndex(), -1) << "nothing is chosen for the player";
    {
        QStyleOptionComboBox option;
        option.initFrom(a.Peers());
        const QRect field =
            a.Peers()->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, a.Peers());
        // The edit field is the part of the box left beside the arrow, as the style works it out,
        // so the hint is measured against that and not the full width.
        EXPECT_LE(a.Peers()->fontMetrics().horizontalAdvance(a.Peers()->placeholderText()), field.width())
            << "the hint and its count show whole";
    }
    EXPECT_TRUE(a.Address()->text().isEmpty()) << "and nothing is connected to";
    finder->Leave(2);
    ASSERT_TRUE(WaitFor([&] { return a.Peers()->count() == 1; }));

    // Setting the index in code does not emit activated(), which Qt keeps for a choice made by the
    // user, so the test emits it itself.
    a.Peers()->setCurrentIndex(0);
    emit a.Peers()->activated(0);
    ASSERT_TRUE(WaitFor([&] {
        return a.form->Connection().GameSocketConnected() && b.form->Connection().GameSocketConnected();
    }));
    EXPECT_EQ(a.Address()->text(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(a.Peers()->isEnabled());
    EXPECT_EQ(finder->stops, 1);
    // A port of 0 stands for not being announced. When B leaves, the list comes back to life and
    // the finder is started a second time.
    EXPECT_EQ(finder->announcedPort, 0);

    b.form.reset();
    ASSERT_TRUE(WaitFor([&] { return a.Status() == QStringLiteral("对方已关闭！"); }));
    EXPECT_TRUE(a.Peers()->isEnabled());
    EXPECT_EQ(finder->starts, 2) << "it announces itself again as it waits again";
}

TEST_F(Form6Test, WithoutAResponderTheListSaysWhatIsMissing) {
    auto* finder = new netio::ScriptedPeerFinder;
    // Set before the form is built, because the tooltip is expected to be right as soon as the
    // screen exists.
    finder->responder = netio::PeerFinder::Responder::NoDaemon;
    Screen a(finder);
    EXPECT_EQ(a.Peers()->toolTip(), netio::PeerFinder::ResponderHint(netio::PeerFinder::Responder::NoDaemon));
    EXPECT_EQ(a.Peers()->count(), 0);
    Screen b;
    Connect(a, b);  // typing an address still works
}

// The status and turn lines are white only under a text, so empty they are
// not taken for boxes to type in. A long line keeps a margin, is set smaller
// and, if it must, loses its middle; the whole of it is the tooltip.
TEST_F(Form6Test, StatusLinesAreWhiteUnderTextAndShortenALongAddress) {
    Screen a;
    auto* status = a.Find<StatusLine>("lblMsg");
    auto* turn = a.Find<StatusLine>("Label13");
    ASSERT_TRUE(status && turn);
    // Reads one pixel close to the corner, inside the margin the text keeps clear, so the
    // background is seen and not a letter.
    auto white = [](QWidget* line) { return line->grab().toImage().pixelColor(2, 2) == QColor(Qt::white); };
    ASSERT_TRUE(status->text().isEmpty());
    EXPECT_FALSE(white(status));
    EXPECT_FALSE(white(turn));

    status->setText(QStringLiteral("游戏开始！"));
    EXPECT_TRUE(white(status));
    EXPECT_EQ(status->ShownText(), status->text());

    const QString whole = QStringLiteral("与2001:db8:85a3:1234:5678:8a2e:370:7334成功连接！");
    status->setText(whole);
    EXPECT_EQ(a.Status(), whole) << "the label keeps its whole text";
    const QString shown = status->ShownText();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("与2001"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("成功连接！"))) << shown.toStdString();
    // The width is measured in the font actually drawn, which may be smaller than the label's own,
    // and must leave the scaled margin of 8 free on both sides.
    EXPECT_LE(QFontMetrics(status->ShownFont()).horizontalAdvance(shown), status->width() - 2 * Scaled(status->window(), 8))
        << "a margin at both ends";

    const QPoint middle = status->rect().center();
    // The help event is sent by hand because no mouse rests on the widget. The tooltip belongs to
    // the application as a whole, so it is hidden again afterwards.
    QHelpEvent ask(QEvent::ToolTip, middle, status->mapToGlobal(middle));
    QApplication::sendEvent(status, &ask);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), whole);
    QToolTip::hideText();

    // A failure and its cause are set a little smaller, and read whole.
    status->setText(QStringLiteral("没有连接或是对方已关闭！（对方拒绝连接）"));
    EXPECT_EQ(status->ShownText(), status->text());
    // The case between the other two: too long for the normal font, yet short enough to fit once
    // set smaller, so nothing is cut out.
    EXPECT_LT(status->ShownFont().pointSizeF(), status->font().pointSizeF());
}

// The three lines of the colour key start at one left edge, the first one's
// leading blank notwithstanding.
TEST_F(Form6Test, TheColourKeyLinesStartTogether) {
    Screen a;
    auto* key = a.Find<QLabel>("Label8");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->text(), QStringLiteral(" 表示击中机头    表示击中机身    表示未击中"));
    const QImage image = key->grab().toImage();
    // The label is one text wrapped into three lines, so its picture is cut into bands one line
    // spacing high and each band is searched by itself.
    const int step = key->fontMetrics().lineSpacing();
    int lefts[3];
    for (int line = 0; line < 3; ++line) {
        // Starts at the image width, meaning nothing found. The inner loop stops at the best
        // column so far, so the value can only move left; if it never moves, the line has no text
        // and the assertion below fails.
        lefts[line] = image.width();
        for (int y = line * step; y < (line + 1) * step && y < image.height(); ++y)
            for (int x = 0; x < lefts[line]; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Counts clearly opaque, dark pixels as text, so the pale edges of smoothed
                // letters do not shift the result. The three lines begin with the same character,
                // which is why their left edges can be compared exactly.
                if (c.alpha() > 128 && c.lightness() < 110) lefts[line] = x;
            }
        ASSERT_LT(lefts[line], image.width()) << "line " << line << " shows";
    }
    EXPECT_EQ(lefts[0], lefts[1]);
    EXPECT_EQ(lefts[1], lefts[2]);
}

}  // namespace
}  // namespace kestrova::gui

// Two network screens in one process, on free loopback ports.
#include "net/Form6.h"
#include "net/PeerConnection.h"
#include "shell/Screens.h"
#include "tests/support/TestServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kestrova {
namespace {

// Upper bound only: a wait returns as soon as its condition holds, so just a failing test spends
// the full five seconds.
constexpr int kWaitMs = 5000;

// One shown network screen, driven through its widgets. Port 0 lets the system pick a free port,
// so several can live side by side in one test.
struct Screen {
    Screen() : form(std::make_unique<Form6>(0)) { form->show(); }

    // Uses EXPECT_NE because a fatal ASSERT is allowed only in functions returning void. A missing
    // child is reported by name and null is still returned.
    template <class T = QWidget>
    T* Find(const char* name) const {
        T* w = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString Status() const { return Find<QLabel>("lblMsg")->text(); }
    QLineEdit* Address() const { return Find<QLineEdit>("Text1"); }
    QPushButton* ConnectButton() const { return Find<QPushButton>("Command2"); }
    QString Log() const { return Find<QPlainTextEdit>("txtWord")->toPlainText(); }
    QPlainTextEdit* Input() const { return Find<QPlainTextEdit>("txtSend"); }
    QString Here() const { return QStringLiteral("127.0.0.1:%1").arg(form->Connection().ListenPort()); }

    // Only starts the attempt. The sockets finish in the event loop, so the caller has to wait for
    // both ends.
    void ConnectTo(const Screen& other) const {
        Address()->setText(other.Here());
        QTest::mouseClick(ConnectButton(), Qt::LeftButton);
    }
    // Characters as the keyboard hands them over (QTest knows only ASCII).
    void Type(const QString& text) const {
        // One key press per UTF-16 unit. The key code is unknown, so the input box can go only by
        // the event's text.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(Input(), &press);
        }
    }

    // Held by pointer so that a test can destroy the form midway, as when a player leaves. The
    // helpers above must not be called after that.
    std::unique_ptr<Form6> form;
};

// Runs the event loop while waiting, which lets both screens make progress in this one thread.
// False means the time ran out.
bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, kWaitMs); }

class Form6Test : public ::testing::Test {
protected:
    void SetUp() override {
        TestServices().Reset();
        Screens::Instance().Register(ScreenId::frmBegin, [] {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("frmBegin"));
            return w;
        });
    }
    // The registry is shared by the whole process, so its screens go before the next test. The
    // test's own Screen objects are already gone by then.
    void TearDown() override { Screens::Instance().DestroyAll(); }

    // The order matters: `from` dials and `to` accepts, and their status lines differ. Each end
    // learns of the connection in its own time, so both are awaited.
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
    EXPECT_EQ(a.Status(), QStringLiteral("与127.0.0.1成功连接！"));
    EXPECT_EQ(b.Status(), QStringLiteral("127.0.0.1与你成功连接！"));
    // The dialling side had typed an address with a port; now both boxes hold the bare IP and are
    // locked.
    for (const Screen* s : {&a, &b}) {
        EXPECT_EQ(s->Address()->text(), QStringLiteral("127.0.0.1"));
        EXPECT_FALSE(s->Address()->isEnabled());
        EXPECT_FALSE(s->ConnectButton()->isEnabled());
    }
}

TEST_F(Form6Test, EmptyAddressAsksForOne) {
    Screen a;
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
    // Each entry brings its own leading line break, so the log begins with an empty line.
    EXPECT_EQ(a.Log(), QStringLiteral("\n我：你好\n再见"));
    EXPECT_TRUE(a.Input()->toPlainText().isEmpty());
    // A window that isn't active can't give its box the focus, so the check applies only to an
    // active one.
    EXPECT_TRUE(a.Input()->hasFocus() || !a.form->isActiveWindow());
    ASSERT_TRUE(WaitFor([&] { return !b.Log().isEmpty(); }));
    EXPECT_EQ(b.Log(), QStringLiteral("\n对手：你好\n再见"));

    b.Type(QStringLiteral("好的"));
    QTest::mouseClick(b.Find<QPushButton>("Command3"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return a.Log().endsWith(QStringLiteral("对手：好的")); }));
    EXPECT_EQ(b.Log(), QStringLiteral("\n对手：你好\n再见\n我：好的"));
    EXPECT_EQ(b.Find<QPushButton>("Command3")->toolTip(), QStringLiteral("Ctrl+Enter可发送信息"));
}

TEST_F(Form6Test, EmptyInputSendsNothing) {
    Screen a, b;
    Connect(a, b);
    QTest::mouseClick(a.Find<QPushButton>("Command3"), Qt::LeftButton);
    QTest::keyClick(a.Input(), Qt::Key_Return, Qt::ControlModifier);
    // Fatal, because the lines below index the list. The button and Ctrl+Return each raised one
    // box.
    ASSERT_EQ(TestServices().dialogs.shown.size(), 2u);
    EXPECT_EQ(TestServices().dialogs.shown[0].text, QStringLiteral("没有信息可以发送"));
    EXPECT_FALSE(TestServices().dialogs.shown[0].withCancel);
    // Nothing arriving can't be awaited as a condition, so a stray line gets 100 ms to show up.
    QTest::qWait(100);
    EXPECT_TRUE(a.Log().isEmpty());
    EXPECT_TRUE(b.Log().isEmpty());
}

TEST_F(Form6Test, ChatBeforeAnyConnectionStaysInTheOwnLog) {
    Screen a;
    a.Type(QStringLiteral("有人吗"));
    QTest::keyClick(a.Input(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(a.Log(), QStringLiteral("\n我：有人吗"));
    // Before any connection the status stays empty, whereas a line sent after the peer has left
    // gets a complaint there.
    EXPECT_TRUE(a.Status().isEmpty());
}

TEST_F(Form6Test, PeerLeavingFreesTheAddressBoxForANewConnection) {
    Screen a, b, c;
    Connect(a, b);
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

    // B accepted the first time and dials now, so the freed screen is tried in the other role.
    Connect(b, c);
    EXPECT_EQ(b.Status(), QStringLiteral("与127.0.0.1成功连接！"));
    EXPECT_EQ(c.Status(), QStringLiteral("127.0.0.1与你成功连接！"));
}

TEST_F(Form6Test, TakenPortIsSaidOnTheStatusLine) {
    Screen a;
    Form6 second(a.form->Connection().ListenPort());
    // Read with no event loop in between, so the constructor itself has to report the taken port.
    const QString status = second.findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
    EXPECT_TRUE(status.contains(QStringLiteral("已被占用"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("仍可连接对方"))) << status.toStdString();
}

TEST_F(Form6Test, SendButtonSitsBesideTheInputBox) {
    Screen a;
    const QRect input = a.Input()->geometry();
    const QRect send = a.Find<QPushButton>("Command3")->geometry();
    const QRect back = a.Find<QPushButton>("Command4")->geometry();
    // QRect::right() is left + width - 1: a box at 10 with width 100 gives 109, so a button
    // starting at 109 still passes.
    EXPECT_GE(send.left(), input.right());
    EXPECT_TRUE(send.top() >= input.top() && send.bottom() <= input.bottom());
    EXPECT_EQ(send.top(), back.top());
}

}  // namespace
}  // namespace kestrova

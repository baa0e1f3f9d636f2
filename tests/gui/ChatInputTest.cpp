/*
 * Drives the chat edit box with key events and clipboard pastes, then checks the text it holds and
 * the send requests it emits. The fixture shows and focuses a fresh input for each test. Text goes
 * in as hand-made key events, Enter and the shortcuts through QTest, and the outcome is read from
 * toPlainText() and from a spy on SendRequested.
 */
#include "gui/widgets/ChatInput.h"
#include "netio/ChatText.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova::gui {

using namespace kestrova::netio;
namespace {

class ChatInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.show();
        input.setFocus();
    }
    // Each character as the keyboard would hand it over (QTest knows only ASCII).
    void Type(const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            // sendEvent() delivers before it returns, so the event can live on the stack.
            QApplication::sendEvent(&input, &press);
        }
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&input, key, m); }

    ChatInput input;
};

TEST_F(ChatInputTest, CtrlEnterSendsAndLeavesNoLineBreak) {
    QSignalSpy send(&input, &ChatInput::SendRequested);
    Type(QStringLiteral("你好"));
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(send.count(), 1);
    // The text stays after a send: the box only asks, and emptying it is left to whoever handles
    // the signal.
    EXPECT_EQ(input.toPlainText(), QStringLiteral("你好"));
    Key(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(send.count(), 2);
    // Ctrl let go just before Enter.
    QTest::keyPress(&input, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyRelease(&input, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(send.count(), 3);
    EXPECT_EQ(input.toPlainText(), QStringLiteral("你好"));
    // A plain Enter afterwards only breaks the line.
    Key(Qt::Key_Return);
    EXPECT_EQ(send.count(), 3);
}

TEST_F(ChatInputTest, OtherEntersBreakTheLineAndDoNotSend) {
    QSignalSpy send(&input, &ChatInput::SendRequested);
    Type(QStringLiteral("一"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("二"));
    Key(Qt::Key_Return, Qt::ShiftModifier);
    Type(QStringLiteral("三"));
    Key(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(send.count(), 0);
    // left(7) would reveal a sixth or seventh character, so equality with these five means the
    // last two chords add nothing to the text.
    EXPECT_EQ(input.toPlainText().left(7), QStringLiteral("一\n二\n三"));
    EXPECT_EQ(ChatToWire(QStringLiteral("一\n二")), QByteArray("\xd2\xbb\r\n\xb6\xfe"));
}

TEST_F(ChatInputTest, LineFeedCharacterIsSwallowed) {
    QTest::keyClick(&input, Qt::Key_J, Qt::ControlModifier);
    // The same character by a second road: no key code or modifier, just the text of the event.
    QKeyEvent lf(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\n"));
    QApplication::sendEvent(&input, &lf);
    EXPECT_EQ(input.toPlainText(), QString());
}

TEST_F(ChatInputTest, TakesAtMostFiveHundredCharacters) {
    Type(QString(490, QChar(u'字')));
    Type(QStringLiteral("abcdefghijklmnop"));
    // 490 characters leave room for ten of the sixteen letters, so a to j stay and k to p are
    // dropped.
    EXPECT_EQ(input.toPlainText().size(), kChatMaxChars);
    EXPECT_TRUE(input.toPlainText().endsWith(QStringLiteral("abcdefghij")));
    // A paste beyond the limit keeps its head.
    input.clear();
    Type(QStringLiteral("xy"));
    input.moveCursor(QTextCursor::Start);
    auto* big = new QMimeData;
    big->setText(QString(600, QChar(u'长')));
    // The clipboard takes ownership of the mime data, so the test must not delete it.
    QApplication::clipboard()->setMimeData(big);
    input.paste();
    // Two characters are already there, so 498 of the 600 fit. They go in before the old text,
    // which must survive at the end.
    EXPECT_EQ(input.toPlainText().size(), kChatMaxChars);
    EXPECT_TRUE(input.toPlainText().endsWith(QStringLiteral("长xy")));
}

TEST_F(ChatInputTest, PasteTakesPlainTextAndIgnoresDataWithoutText) {
    auto* html = new QMimeData;
    html->setHtml(QStringLiteral("<b>粗</b>"));
    html->setText(QStringLiteral("粗"));
    QApplication::clipboard()->setMimeData(html);
    input.paste();
    EXPECT_EQ(input.toPlainText(), QStringLiteral("粗"));

    QApplication::clipboard()->setMimeData(new QMimeData);  // no formats at all
    // Three routes to the same clipboard: the direct call and both paste shortcuts. None may
    // insert anything or replace what is there.
    input.paste();
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(input.toPlainText(), QStringLiteral("粗"));
}

}  // namespace
}  // namespace kestrova::gui

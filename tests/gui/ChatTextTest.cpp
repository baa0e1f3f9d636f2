/*
 * Checks the chat text conversion in both directions, then the log that collects the lines and the
 * widget that shows them. ChatToWire turns text into GBK bytes with CR LF breaks, and ChatFromWire
 * reverses that, accepts other breaks and limits the length. ChatLog keeps a bounded list of
 * lines, and ChatLogBox is tested through its public widget state: text, selection, scroll bar and
 * reaction to input.
 */
#include "gui/widgets/ChatLogBox.h"
#include "netio/ChatText.h"

#include <QTextCursor>

#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QApplication>
#include <gtest/gtest.h>

namespace kestrova::gui {

using namespace kestrova::netio;
namespace {

TEST(ChatText, ChineseGoesAsTwoGbkBytesEachWithCrLfBreaks) {
    EXPECT_EQ(ChatToWire(QStringLiteral("你好\n再见")), QByteArray("\xc4\xe3\xba\xc3\r\n\xd4\xd9\xbc\xfb"));
    // A break that is already CR LF must not be doubled to CR CR LF.
    EXPECT_EQ(ChatToWire(QStringLiteral("a\r\nb")), QByteArray("a\r\nb"));
    EXPECT_EQ(ChatToWire(QString()), QByteArray());
    // An emoji has no GBK form.
    EXPECT_EQ(ChatToWire(QStringLiteral("好😀")), QByteArray("\xba\xc3?"));
}

TEST(ChatText, ReceivedBytesDecodeWithEitherLineBreak) {
    EXPECT_EQ(ChatFromWire(QByteArray("\xc4\xe3\xba\xc3\r\n\xd4\xd9\xbc\xfb")), QStringLiteral("你好\n再见"));
    // A lone LF and a lone CR each count as one break.
    EXPECT_EQ(ChatFromWire(QByteArray("a\nb\rc")), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(ChatFromWire(QByteArray()), QString());
    EXPECT_EQ(ChatFromWire(ChatToWire(QStringLiteral("还行吧？OK"))), QStringLiteral("还行吧？OK"));
}

TEST(ChatText, InvalidGbkBecomesReplacementCharacters) {
    // A trail byte out of range, and a lead byte cut off at the end.
    const QString text = ChatFromWire(QByteArray("\xa1\x7f" "ok\xc4"));
    // Three bytes are bad but two marks come out: the faulty pair gives one, the cut-off lead byte
    // the other.
    EXPECT_EQ(text.count(QChar(0xFFFD)), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ok")));
}

TEST(ChatText, LongReceivedTextIsCut) {
    QByteArray bytes;
    for (int i = 0; i < 800; ++i) bytes += "\xc4\xe3";
    // 1600 bytes hold 800 characters. The limit counts characters, not bytes, and the cut must not
    // split a pair.
    const QString text = ChatFromWire(bytes);
    EXPECT_EQ(text.size(), kChatMaxChars);
    EXPECT_EQ(text, QString(kChatMaxChars, QChar(u'你')));
}

TEST(ChatLog, BeginsWithAnEmptyLineAndKeepsTheNewestLines) {
    ChatLog log;
    EXPECT_EQ(log.Text(), QString());
    log.Append(QStringLiteral("我："), QStringLiteral("你好"));
    log.Append(QStringLiteral("对手："), QStringLiteral("第一行\n第二行"));
    log.Append(QStringLiteral("对手："), QString());
    // The leading break is the empty first line. A message with a break takes two lines, and an
    // empty one still takes a line for the name.
    EXPECT_EQ(log.Text(), QStringLiteral("\n我：你好\n对手：第一行\n第二行\n对手："));

    for (int i = 0; i < 1500; ++i) log.Append(QStringLiteral("我："), QString::number(i));
    EXPECT_EQ(log.LineCount(), kChatLogMaxLines);
    const QStringList lines = log.Text().split(u'\n');
    EXPECT_EQ(lines.first(), QString());
    // The empty first line survives trimming. Numbers 501 to 1499 are 999 lines, which with the
    // empty one make the limit of 1000.
    EXPECT_EQ(lines[1], QStringLiteral("我：501"));
    EXPECT_EQ(lines.last(), QStringLiteral("我：1499"));
}

TEST(ChatLogBox, SelectsTheWholeTextAfterEachLine) {
    ChatLogBox box;
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(box.focusPolicy(), Qt::TabFocus) << "Tab reaches it, a click does not";
    box.AppendChatLine(QStringLiteral("我："), QStringLiteral("一"));
    box.AppendChatLine(QStringLiteral("对手："), QStringLiteral("二\n三"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("\n我：一\n对手：二\n三"));
    const QTextCursor c = box.textCursor();
    EXPECT_EQ(c.selectionStart(), 0);
    EXPECT_EQ(c.selectionEnd(), box.toPlainText().size());
    // The anchor is at the start and the cursor at the end.
    EXPECT_EQ(c.position(), box.toPlainText().size());
}

// Nobody types into the log, but older lines can be read back: its scroll
// bar and the wheel work once there are more lines than it shows.
TEST(ChatLogBox, OlderLinesCanBeReadBack) {
    ChatLogBox box;
    box.resize(236, 356);
    box.show();
    for (int i = 0; i < 60; ++i) box.AppendChatLine(QStringLiteral("对手："), QString::number(i));
    QScrollBar* bar = box.verticalScrollBar();
    // Without more lines than fit, the wheel check below would have nothing to scroll.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the newest line in view";
    EXPECT_TRUE(box.isEnabled() && bar->isEnabled());
    // A positive angle delta scrolls towards older lines; 240 is two notches of 120. The event
    // goes to the viewport, where a scroll area takes its wheel input.
    QWheelEvent wheel(QPointF(50, 50), box.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box.viewport(), &wheel);
    EXPECT_LT(bar->value(), bar->maximum());
    QTest::keyClicks(&box, QStringLiteral("x"));
    EXPECT_FALSE(box.toPlainText().endsWith(u'x'));
}

}  // namespace
}  // namespace kestrova::gui

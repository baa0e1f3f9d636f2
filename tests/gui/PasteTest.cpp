// Pasting into the chat input on a real X display, where nothing owns the
// clipboard or the primary selection yet. Run under Xvfb.
#include "gui/widgets/ChatInput.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova::gui {
namespace {

bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Ctrl+V, Shift+Insert and a middle click, each a paste.
void PasteEveryWay(QPlainTextEdit& box) {
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(box.viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
}

void ShowReady(QPlainTextEdit& box) {
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
}

TEST(PasteOnX, ChatInputSurvivesClipboardAndSelectionThatNobodyOwns) {
    if (!OnX()) GTEST_SKIP() << "needs an X display";
    ChatInput input;
    ShowReady(input);
    input.insertPlainText(QStringLiteral("你好"));
    PasteEveryWay(input);
    EXPECT_EQ(input.toPlainText(), QStringLiteral("你好"));

    // Real text on the clipboard still pastes.
    QApplication::clipboard()->setText(QStringLiteral("再见"));
    QTest::qWait(50);
    input.moveCursor(QTextCursor::End);
    QTest::keyClick(&input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input.toPlainText(), QStringLiteral("你好再见"));
}

// The plain editor the chat input is built on, pasting the same way. Run
// only as a child process by the test below.
TEST(PasteOnX, DISABLED_PlainEditorPaste) {
    QPlainTextEdit plain;
    ShowReady(plain);
    PasteEveryWay(plain);
}

TEST(PasteOnX, PlainEditorIsWhatCrashesThere) {
    if (!OnX()) GTEST_SKIP() << "needs an X display";
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=PasteOnX.DISABLED_PlainEditorPaste")});
    ASSERT_TRUE(child.waitForFinished(30000));
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        GTEST_SKIP() << "this Qt pastes an empty clipboard without crashing";
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

}  // namespace
}  // namespace kestrova::gui

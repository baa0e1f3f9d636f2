// The real message box: which answer each way of closing it gives.
#include "platform/MessageBoxDialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kestrova::platform {
namespace {

// Matches the whole text and gives nullptr when no button has it, so a click case must name a
// button its box offers.
QPushButton* ButtonOf(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

enum class Close { Enter, Escape, CloseBox, ClickOk, ClickCancel };

void CloseBy(QMessageBox* box, Close how) {
    switch (how) {
    case Close::Enter: QTest::keyClick(box, Qt::Key_Return); break;
    case Close::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
    case Close::CloseBox: box->close(); break;
    case Close::ClickOk: QTest::mouseClick(ButtonOf(box, QStringLiteral("确定")), Qt::LeftButton); break;
    case Close::ClickCancel: QTest::mouseClick(ButtonOf(box, QStringLiteral("取消")), Qt::LeftButton); break;
    }
}

struct Outcome {
    Answer answer = Answer::Ok;
    QStringList buttons;  // what the open box offered
    QString readOut;      // what a screen reader reads of the open box
    bool closedByUs = false;
};

// Opens the box and, once it is up, closes it the given way. A box that does
// not close is shut after about two seconds and the outcome says so.
Outcome OpenAndClose(bool withCancel, Close how) {
    // The timer's handler fills this in by reference while Show is still running below.
    Outcome out;
    int ticks = 0;
    bool acted = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ++ticks;
        // Acts once only; later ticks must not send the key or click again to a box that is
        // already closing.
        if (box && box->isVisible() && !acted) {
            acted = true;
            // The buttons and the description have to be read before CloseBy, while the box is
            // still open.
            for (QAbstractButton* b : box->buttons()) out.buttons << b->text();
            if (QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box))
                out.readOut = reader->text(QAccessible::Description);
            CloseBy(box, how);
        } else if (box && ticks > 200) {
            // 200 ticks of 10 ms make the two seconds. Ending the box lets Show return, so the
            // test fails instead of hanging.
            box->done(QDialog::Rejected);
        } else if (ticks > 200) {
            poll.stop();
        }
        // Goes by the tick count: tick 201 is the first to set it. A box that closes in time ends
        // the polling long before.
        out.closedByUs = ticks > 200;
    });
    // Must start before Show, which returns only when the box has closed; the ticks arrive from
    // the event loop running inside it.
    poll.start();
    out.answer = MessageBoxDialogs().Show(nullptr, QStringLiteral("你赢了！是否再来？"), withCancel);
    poll.stop();
    return out;
}

struct BoxCase {
    const char* name;
    bool withCancel;
    Close how;
    Answer answer;
};

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, AnswersAsClosed) {
    const BoxCase& c = GetParam();
    const Outcome out = OpenAndClose(c.withCancel, c.how);
    // Stops here because the answer of a box that was shut by force says nothing about the way of
    // closing under test.
    ASSERT_FALSE(out.closedByUs) << "the box stayed open";
    const QStringList offered = c.withCancel ? QStringList{QStringLiteral("确定"), QStringLiteral("取消")}
                                             : QStringList{QStringLiteral("确定")};
    // The same size, with each expected text present, rules out an extra button, such as a cancel
    // button on an OK-only box. The order of the buttons is left open.
    EXPECT_EQ(out.buttons.size(), offered.size());
    for (const QString& b : offered) EXPECT_TRUE(out.buttons.contains(b)) << b.toStdString();
    EXPECT_EQ(out.answer, c.answer);
    EXPECT_EQ(out.readOut, QStringLiteral("你赢了！是否再来？"));
}

// With OK alone, every way of closing listed answers Ok, Escape and the close box included. With a
// cancel button, those two answer Cancel while Enter still answers Ok. There is no OK-only
// ClickCancel case, as ButtonOf would find nothing to click. The names become part of the test
// names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Closing, MessageBoxTest,
    ::testing::Values(BoxCase{"OkOnlyEnter", false, Close::Enter, Answer::Ok},
                      BoxCase{"OkOnlyEscape", false, Close::Escape, Answer::Ok},
                      BoxCase{"OkOnlyCloseBox", false, Close::CloseBox, Answer::Ok},
                      BoxCase{"OkOnlyClickOk", false, Close::ClickOk, Answer::Ok},
                      BoxCase{"OkCancelEnter", true, Close::Enter, Answer::Ok},
                      BoxCase{"OkCancelEscape", true, Close::Escape, Answer::Cancel},
                      BoxCase{"OkCancelCloseBox", true, Close::CloseBox, Answer::Cancel},
                      BoxCase{"OkCancelClickOk", true, Close::ClickOk, Answer::Ok},
                      BoxCase{"OkCancelClickCancel", true, Close::ClickCancel, Answer::Cancel}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova::platform

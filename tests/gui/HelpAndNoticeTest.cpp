// The help screens' texts and looks, and the notice's lifetime.
#include "ShellFixture.h"

#include "gui/screens/FrmNoStart.h"
#include "gui/widgets/HelpText.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

namespace kestrova::gui {

using namespace kestrova::platform;
namespace {

// Opens the help screens and the notice through ShellTest and compares their texts, sizes, fonts
// and colours with fixed expected values. The kPages table feeds one loop over the help screens,
// and the general help gets further tests because its text carries a lone carriage return and a
// long run of blanks. The notice tests reach it from the menu by scripted clicks, then drive it
// with scripted ticks, looking between steps at whether the screen manager still has it.
struct HelpPage {
    ScreenId id;
    const char* label;
    QString text;
    QSize size;
};

// The carriage return and the 77 blanks are built in code, since neither can be counted by eye in
// a literal. They are part of the expected text, so a tidied label fails the comparison.
QString GeneralHelp() {
    return QStringLiteral("1.本游戏采用十九局十胜制，即谁先赢十局，即为获胜方！ ") + QChar(13) +
           QStringLiteral("2.游戏以击中对方机头为目的。在一架飞机的模式下，击中机头即获得本本回合的胜利; "
                          "在两架飞机的模式下，直至击中对方两个机头才能赢得本回合！") +
           QString(77, QLatin1Char(' ')) + QStringLiteral("谢谢大家的支持，我们以后会继续努力！");
}

// The label differs by page: on the general help Label1 holds the title, so its body is in Label2.
// The size is the window's width and least height in pixels.
const HelpPage kPages[] = {
    {ScreenId::frmHelp, "Label2", GeneralHelp(), {633, 314}},
    {ScreenId::frmH77, "Label1",
     QStringLiteral("   玩家可以首先通过方向按钮及旋转按钮摆放自己的飞机，点击开始按钮首先由计算机进行攻击，然后玩家、"
                    "计算机相互交替进行攻击，直至击中对方机头则本局获胜，本游戏采取19局10胜制。在游戏中你可以根据前次"
                    "攻击反馈所得信息来分析猜测对方飞机的位置，其中：红色表示击中对方的飞机，绿色表示未击中。"),
     {476, 284}},
    {ScreenId::frmH99f5, "Label1",
     QStringLiteral("   玩家首先通过方向按钮及旋转按钮摆放自己的两架飞机，点击开始按钮首先由计算机进行攻击，然后玩家、"
                    "计算机相互交替进行攻击，直至击中对方两架飞机机头则本局获胜，本游戏采取19局10胜制。在游戏过程中你"
                    "可以根据前次攻击反馈所得信息来分析猜测对方飞机的位置，其中紫色表示击中对方机头，红色表示击中对方"
                    "飞机的机身，绿色表示未击中。"),
     {424, 283}},
    {ScreenId::frmH99net, "Label1",
     QStringLiteral("   玩家首先通过方向按钮及旋转按钮摆放自己的两架飞机，点击开始按钮首先由连接方进行攻击，然后相互交替"
                    "进行攻击，直至击中对方两架飞机机头则本局获胜，本游戏采取19局10胜制。在游戏过程中你可以根据前次攻击"
                    "反馈所得信息来分析猜测对方飞机的位置，其中紫色表示击中对方机头，红色表示击中对方飞机的机身，绿色表示"
                    "未击中。"),
     {429, 255}},
};

// An ASSERT that fails on one page leaves the whole test, so the pages after it in the table go
// unchecked; the page name in the messages tells where it stopped.
TEST_F(ShellTest, HelpTextsAreExact) {
    for (const HelpPage& page : kPages) {
        QWidget* w = Open(page.id);
        ASSERT_NE(w, nullptr);
        auto* label = Child<QLabel>(w, QString::fromLatin1(page.label));
        ASSERT_NE(label, nullptr) << NameOf(page.id).toStdString();
        EXPECT_EQ(label->text(), page.text) << NameOf(page.id).toStdString();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("帮助"));
        // The size asked for; taller only if this machine's face needs more lines.
        EXPECT_EQ(w->width(), page.size.width());
        // The height may exceed the table by up to 60 pixels: 314 to 374 for the general help. The
        // width has no such slack, because the wrapping depends on it.
        EXPECT_GE(w->height(), page.size.height());
        EXPECT_LE(w->height(), page.size.height() + 60);
        auto* help = qobject_cast<HelpText*>(label);
        ASSERT_NE(help, nullptr);
        // Wrapped text that needs more height than its label would be cut off at the bottom, so
        // the need is measured at the label's actual width.
        EXPECT_LE(help->NeededHeight(label->width()), label->height()) << "the whole text is shown";
        auto* back = Child<QPushButton>(w, QStringLiteral("Command1"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->text(), QStringLiteral("返回"));
        // QRect::bottom() is the last row inside the label, so a greater y puts the button wholly
        // under it.
        EXPECT_GT(back->y(), label->geometry().bottom()) << "the button stands below the text";

        // Kai face, 15 point, bold, green, wrapped.
        EXPECT_TRUE(label->wordWrap());
        // This reads the face that was asked for, whether or not it is installed;
        // HelpFontsResolveToInstalledFaces looks at what the machine really uses.
        EXPECT_EQ(label->font().families().value(0), QStringLiteral("楷体_GB2312"));
        EXPECT_EQ(label->font().pointSizeF(), 15.0);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 192, 0));
        // Each page is torn down before the loop opens the next, so a page starts without the one
        // before it.
        screens().DestroyAll();
        FlushDeletes();
    }
}

TEST_F(ShellTest, GeneralHelpTextHasALoneCarriageReturnAndTheBlankRun) {
    auto* label = Child<QLabel>(Open(ScreenId::frmHelp), QStringLiteral("Label2"));
    ASSERT_NE(label, nullptr);
    const QString text = label->text();
    // One carriage return and no line feed: a CR LF pair or a converted line end would fail here.
    EXPECT_EQ(text.count(QChar(13)), 1);
    EXPECT_EQ(text.count(QChar(10)), 0);
    EXPECT_TRUE(text.contains(QStringLiteral("！") + QString(77, QLatin1Char(' ')) + QStringLiteral("谢")));
    // Together with the line above this fixes the run at exactly 77 blanks: fewer fail there, more
    // fail here.
    EXPECT_FALSE(text.contains(QStringLiteral("！") + QString(78, QLatin1Char(' '))));
    EXPECT_TRUE(text.contains(QStringLiteral("方！ ") + QChar(13) + QStringLiteral("2.")));
}

TEST_F(ShellTest, CarriageReturnStartsANewLineOnTheGeneralHelp) {
    auto* help = qobject_cast<HelpText*>(Child<QLabel>(Open(ScreenId::frmHelp), QStringLiteral("Label2")));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text().count(QChar(13)), 1);
    // The stored text keeps the carriage return and the conversion happens in DisplayText(), which
    // swaps it for a line feed. The blank before the break stays.
    EXPECT_TRUE(help->DisplayText().contains(QStringLiteral("方！ \n2.")));
    EXPECT_FALSE(help->DisplayText().contains(QChar(13)));
}

TEST_F(ShellTest, GeneralHelpHasItsTitle) {
    QWidget* w = Open(ScreenId::frmHelp);
    auto* title = Child<QLabel>(w, QStringLiteral("Label1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("帮助"));
    EXPECT_EQ(title->font().families().value(0), QStringLiteral("隶书"));
    EXPECT_EQ(title->font().pointSizeF(), 18.0);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(128, 128, 255));
    // Testing the one bit lets the label carry a vertical alignment as well.
    EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    // The +1 lets the title's last row and the body's first row coincide: a title ending at row 40
    // passes with a body starting at row 40, not at 39.
    EXPECT_LT(title->geometry().bottom(), Child<QLabel>(w, QStringLiteral("Label2"))->geometry().top() + 1);
}

TEST_F(ShellTest, HelpFontsResolveToInstalledFaces) {
    QWidget* w = Open(ScreenId::frmH77);
    const QFontInfo kai(Child<QLabel>(w, QStringLiteral("Label1"))->font());
    // QFontInfo gives the face the system matched, which depends on the installed fonts, so one of
    // several names is accepted.
    EXPECT_TRUE(QStringList({"AR PL UKai CN", "Noto Serif CJK SC", "KaiTi", "楷体_GB2312"}).contains(kai.family()))
        << kai.family().toStdString();
}

TEST_F(ShellTest, NoticeClosesItselfAtItsSecondTick) {
    RunAll({"open frmFirst", "splashclick", "click frmBegin Command13", "click frmBegin Command8"});
    auto* notice = qobject_cast<FrmNoStart*>(Find(ScreenId::frmNoStart));
    ASSERT_NE(notice, nullptr);
    // The interval is checked as a value, while the steps below tick by command, so the test need
    // not wait two half seconds.
    EXPECT_EQ(notice->Timer1().interval(), 500);
    EXPECT_EQ(notice->size(), QSize(332, 232));
    auto* text = Child<QLabel>(notice, QStringLiteral("Label1"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("该版块正在开发当中，敬请关注升级版本"));
    EXPECT_EQ(text->font().families().value(0), QStringLiteral("华文中宋"));
    EXPECT_EQ(text->font().pointSizeF(), 15.0);
    EXPECT_TRUE(text->font().bold());
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(notice->windowFlags() & Qt::FramelessWindowHint);

    Run("tick frmNoStart");
    EXPECT_TRUE(screens().IsShown(ScreenId::frmNoStart));
    Run("tick frmNoStart");
    // IsOpen, not IsShown: after the second tick the notice must be gone, not merely hidden.
    EXPECT_FALSE(screens().IsOpen(ScreenId::frmNoStart));
    EXPECT_EQ(Visible(), QStringList{"frmBegin"});
}

TEST_F(ShellTest, NoticeOpenedAgainWhileShownIsTheSameWindowAndKeepsCounting) {
    RunAll({"open frmFirst", "splashclick", "click frmBegin Command13", "click frmBegin Command8",
            "tick frmNoStart"});
    QWidget* first = Find(ScreenId::frmNoStart);
    // The menu stays usable under the notice, so an entry can be clicked again. The counter must
    // stay at 1; a reset to 0 would keep the notice up for two more ticks.
    Run("click frmBegin Command8");
    EXPECT_EQ(Find(ScreenId::frmNoStart), first);
    EXPECT_EQ(qobject_cast<FrmNoStart*>(first)->Counter(), 1);
    Run("click frmBegin Command10");
    EXPECT_EQ(Find(ScreenId::frmNoStart), first);
    Run("tick frmNoStart");  // its second tick since it first opened
    EXPECT_FALSE(screens().IsOpen(ScreenId::frmNoStart));
}

TEST_F(ShellTest, NoticeOpenedAfterItClosedCountsFromZero) {
    RunAll({"open frmFirst", "splashclick", "click frmBegin Command13", "click frmBegin Command11",
            "tick frmNoStart", "tick frmNoStart", "click frmBegin Command11"});
    auto* notice = qobject_cast<FrmNoStart*>(Find(ScreenId::frmNoStart));
    ASSERT_NE(notice, nullptr);
    // The counter shows that the notice starts over. Comparing addresses would not, as a new
    // window may get the memory of the old one.
    EXPECT_EQ(notice->Counter(), 0);
    Run("tick frmNoStart");
    EXPECT_TRUE(screens().IsShown(ScreenId::frmNoStart));
    Run("tick frmNoStart");
    EXPECT_FALSE(screens().IsOpen(ScreenId::frmNoStart));
}

}  // namespace
}  // namespace kestrova::gui

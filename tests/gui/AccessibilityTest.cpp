// What a screen reader is told: the grids as tables of named cells with
// their marks in the game's words, a name for every control, and the news of
// a strike, a status line and a turn line as they change.
#include "KeyDriver.h"
#include "ScreenDriver.h"

#include "ai/PlacementNumber.h"
#include "gui/screens/Form5.h"
#include "gui/screens/Form6.h"
#include "gui/screens/FrmBegin.h"
#include "gui/screens/Frm77.h"
#include "gui/screens/Screens.h"
#include "gui/widgets/GridAccessible.h"
#include "gui/widgets/Sound.h"
#include "netio/PeerConnection.h"
#include "tests/support/TestServices.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace kestrova::gui {

using namespace kestrova::platform;
namespace {

// What is kept of an event. The handler only borrows the event, so its fields are copied; child is
// -1 when the news is about the object itself and not one of its children.
struct Heard {
    QObject* object;
    QAccessible::Event type;
    int child;
};

// Qt sends accessibility events only while a screen reader's bus is there
// (tests/gui/atspi runs these tests with one); once per run, at most two
// seconds, it looks for it.
bool AccessibilityBusUp() {
    static const bool up = [] {
        // The offscreen platform is ruled out at once, without the two-second wait.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
        QAccessible::queryAccessibleInterface(qApp);
        return QTest::qWaitFor([] { return QAccessible::isActive(); }, 2000);
    }();
    return up;
}

// Every accessibility event the widgets send while it lives (instead of
// the bus).
class EventLog {
public:
    // One log at a time: the handler finds its log through the static pointer, so a second log
    // would take over the first one's events. The pointer is set before the handler is installed.
    EventLog() {
        log_ = this;
        QAccessible::installUpdateHandler(&EventLog::Handle);
    }
    // With a null handler Qt delivers events to the platform again. This goes first, so no event
    // arrives for a log that is going away.
    ~EventLog() {
        QAccessible::installUpdateHandler(nullptr);
        log_ = nullptr;
    }
    // Counts events that match in all three fields. The default of -1 asks for news sent about the
    // object itself; a cell's focus is sent by the grid and needs the cell's child number.
    int Count(const QObject* object, QAccessible::Event type, int child = -1) const {
        int n = 0;
        for (const Heard& h : heard) n += h.object == object && h.type == type && h.child == child;
        return n;
    }
    std::vector<Heard> heard;

private:
    static void Handle(QAccessibleEvent* event) {
        if (log_) log_->heard.push_back({event->object(), event->type(), event->child()});
    }
    static inline EventLog* log_ = nullptr;
};

QAccessibleInterface* Reader(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestServices().Reset();
        SetSoundOff(false);
        Screens& s = Screens::Instance();
        s.Register(ScreenId::frmBegin, [] { return StandIn(QStringLiteral("frmBegin")); });
        s.Register(ScreenId::frm77, [] { return new Frm77(TestServices().random); });
        s.Register(ScreenId::form5, [] { return new Form5(TestServices().random); });
    }
    void TearDown() override { Screens::Instance().DestroyAll(); }

    // Every control the keyboard can reach has a name to be read.
    static void ExpectEveryControlNamed(QWidget* screen) {
        // TabFocus is one bit of the policy: StrongFocus contains it, ClickFocus does not, so
        // widgets that take focus by mouse alone are passed over. Visibility is asked relative to
        // the screen, which leaves out hidden controls whatever the state of the window itself.
        int controls = 0;
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(screen)) continue;
            ++controls;
            QAccessibleInterface* iface = Reader(w);
            ASSERT_NE(iface, nullptr) << w->objectName().toStdString();
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();
        }
        // Keeps the check from passing on a screen where the loop found next to nothing to look
        // at.
        EXPECT_GT(controls, 3);
    }
};

TEST(MarkWords, EachMarkHasItsOwnWord) {
    const struct {
        CellMark mark;
        const char* word;
    } cases[] = {{CellMark::Unmarked, "未攻击"},   {CellMark::Intact, "己方飞机"}, {CellMark::StruckHead, "击中机头"},
                 {CellMark::StruckBody, "击中机身"}, {CellMark::Missed, "未击中"},   {CellMark::Revealed, "揭示"}};
    QStringList words;
    for (const auto& c : cases) {
        EXPECT_EQ(MarkWord(c.mark), QString::fromUtf8(c.word));
        words << MarkWord(c.mark);
    }
    words.removeDuplicates();
    EXPECT_EQ(words.size(), 6) << "a reader tells every mark apart";
}

TEST_F(AccessibilityTest, TheGridsAreTablesOfNamedCells) {
    auto* form = static_cast<Form5*>(Screens::Instance().OpenOrShow(ScreenId::form5));
    ScreenDriver d(form);
    for (const char* name : {"lblCube1Grid", "lblCubeGrid"}) {
        QAccessibleInterface* grid = Reader(d.Find<CellGrid>(QLatin1String(name)));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->role(), QAccessible::Table);
        QAccessibleTableInterface* table = grid->tableInterface();
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(table->rowCount(), 9);
        EXPECT_EQ(table->columnCount(), 9);
        EXPECT_EQ(grid->childCount(), 81);
        // Read as on the screen: row 0 of the table is the game's row 9.
        const struct {
            int row, column;
            const char* cellName;
        } places[] = {{0, 0, "第1列第9行"}, {0, 8, "第9列第9行"}, {8, 0, "第1列第1行"}, {4, 2, "第3列第5行"}};
        // The name's column is the table column + 1 and its row is 9 - the table row: place (4, 2)
        // is column 3, row 5. The corners catch a flip in either direction.
        for (const auto& p : places) {
            QAccessibleInterface* cell = table->cellAt(p.row, p.column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(p.cellName));
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->rowIndex(), p.row);
            EXPECT_EQ(place->columnIndex(), p.column);
            EXPECT_EQ(place->table(), grid);
            EXPECT_EQ(cell->parent(), grid);
            EXPECT_EQ(grid->child(grid->indexOfChild(cell)), cell);
        }
        EXPECT_EQ(table->rowDescription(0), QStringLiteral("第9行"));
        EXPECT_EQ(table->columnDescription(2), QStringLiteral("第3列"));
    }
    // The place is the name, the mark is the description. The number is read on the head cell 76
    // but not on the body cell 67, and an empty own cell reads like an unstruck target.
    EXPECT_EQ(Reader(d.Target(40))->text(QAccessible::Description), QStringLiteral("未攻击"));
    EXPECT_EQ(Reader(d.Own(76))->text(QAccessible::Description), QStringLiteral("己方飞机，1号"));
    EXPECT_EQ(Reader(d.Own(67))->text(QAccessible::Description), QStringLiteral("己方飞机"));
    EXPECT_EQ(Reader(d.Own(40))->text(QAccessible::Description), QStringLiteral("未攻击"));
    EXPECT_EQ(Reader(d.Find(QStringLiteral("lblCube1Grid")))->text(QAccessible::Name), QStringLiteral("计算机"));
    ExpectEveryControlNamed(form);
}

// The events reach a screen reader only over its bus.
class AccessibilityEvents : public AccessibilityTest {
protected:
    void SetUp() override {
        // Under tests/gui/atspi/with-atspi.sh the bus is there, and must be.
        if (std::getenv("KESTROVA_ACCESSIBILITY_BUS")) {
            // With the variable set, a missing bus fails the test instead of skipping it.
            // Otherwise a broken setup would go by as a harmless skip.
            ASSERT_TRUE(AccessibilityBusUp()) << "the bus was started";
        }
        if (!AccessibilityBusUp()) GTEST_SKIP() << "no accessibility bus: see tests/gui/atspi";
        // Comes last, so a skipped test registers no screens. TearDown still runs after a skip and
        // has to cope with that.
        AccessibilityTest::SetUp();
    }
};

TEST_F(AccessibilityEvents, AStrikeIsToldOnItsCellAndTheFocusCellIsFollowed) {
    auto* form = static_cast<Form5*>(Screens::Instance().OpenOrShow(ScreenId::form5));
    ASSERT_TRUE(Activate(form));
    ScreenDriver d(form);
    auto* target = d.Find<CellGrid>(QStringLiteral("lblCube1Grid"));
    Key(Qt::Key_F2);
    ASSERT_TRUE(form->Game().RoundActive());
    // The computer's layout is read from the game, so the strike hits a head whatever the random
    // source gave. The first cell of a placement is its head.
    const int head = ai::CellsOfPlacement(form->Game().Computer().Hidden().ComputerPlacements()[0])[0];

    // Started after the round has begun, so the exact counts below leave out the news of opening
    // the screen and of F2.
    EventLog log;
    ASSERT_TRUE(TabTo(target));
    WalkTo(target, head);
    QTest::qWait(1);  // the focus news of the grid's first cell
    // The focus event comes from the grid with the cell's child number, so the game's cell has to
    // be turned into its place in the table.
    const int place = target->PlaceOf(head);
    EXPECT_GE(log.Count(target, QAccessible::Focus, place), 1) << "the reader moves with the focus cell";
    QAccessibleInterface* cell = Reader(d.Target(head));
    EXPECT_TRUE(cell->state().focused);
    EXPECT_EQ(Reader(target)->focusChild(), cell);

    Key(Qt::Key_Return);
    EXPECT_EQ(cell->text(QAccessible::Description), QStringLiteral("击中机头"));
    EXPECT_EQ(log.Count(d.Target(head), QAccessible::DescriptionChanged), 1);
    // The computer's answer is told on the own grid as well.
    int ownNews = 0;
    // The test does not work out where the reply falls, so the whole own grid is summed. No wait
    // is needed: the computer has answered by the time the key press returns.
    for (int n = 0; n < 81; ++n) ownNews += log.Count(d.Own(n), QAccessible::DescriptionChanged);
    EXPECT_EQ(ownNews, 1);

    // A reader's press on a cell strikes it as a click does.
    const int other = ai::CellsOfPlacement(form->Game().Computer().Hidden().ComputerPlacements()[1])[0];
    Reader(d.Target(other))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(form->Game().RoundActive()) << "both heads struck";
}

TEST_F(AccessibilityTest, TheOneAircraftScreenIsNamedThroughout) {
    auto* screen = static_cast<Frm77*>(Screens::Instance().OpenOrShow(ScreenId::frm77));
    ScreenDriver d(screen);
    // 7x7 counts its cells from 1. The own head at 32 is read without a number, unlike the heads
    // on the two-aircraft screen.
    EXPECT_EQ(Reader(d.Target(1))->text(QAccessible::Name), QStringLiteral("第1列第1行"));
    EXPECT_EQ(Reader(d.Own(32))->text(QAccessible::Description), QStringLiteral("己方飞机"));
    EXPECT_EQ(Reader(d.Find(QStringLiteral("Command2_0")))->text(QAccessible::Name), QStringLiteral("上移"));
    EXPECT_EQ(Reader(d.Find(QStringLiteral("score")))->text(QAccessible::Name), QStringLiteral("0  :  0"));
    ExpectEveryControlNamed(screen);
}

TEST_F(AccessibilityTest, TheMenuNamesItsPanelsAndButtons) {
    FrmBegin menu;
    menu.show();
    ScreenDriver d(&menu);
    ExpectEveryControlNamed(&menu);
    EXPECT_EQ(Reader(d.Find(QStringLiteral("Picture1")))->text(QAccessible::Name), QStringLiteral("Kestrova"));
    EXPECT_EQ(Reader(d.Find(QStringLiteral("Command13")))->text(QAccessible::Name), QStringLiteral("网络游戏"));
    for (const char* panel : {"Picture2", "Picture3"})
        EXPECT_FALSE(Reader(d.Find(QLatin1String(panel)))->text(QAccessible::Name).isEmpty()) << panel;
}

TEST_F(AccessibilityTest, TheNetworkScreenIsNamedThroughout) {
    Form6 form(0);
    form.show();
    ScreenDriver d(&form);
    ExpectEveryControlNamed(&form);
    EXPECT_EQ(Reader(d.Find(QStringLiteral("Round2")))->text(QAccessible::Name), QStringLiteral("2号旋转"));
    EXPECT_EQ(Reader(d.Find(QStringLiteral("Label11")))->text(QAccessible::Name), QStringLiteral("第 0 回合"));
    EXPECT_EQ(Reader(d.Find(QStringLiteral("Label6")))->text(QAccessible::Name), QStringLiteral("0   ：  0"));
    EXPECT_EQ(Reader(d.Find(QStringLiteral("lblCube1Grid")))->text(QAccessible::Name), QStringLiteral("敌方"));
}

TEST_F(AccessibilityEvents, StatusAndTurnLinesAreAnnounced) {
    // Two network screens in one process: the first dials the second over the loopback address,
    // using the port the second one reports.
    auto a = std::make_unique<Form6>(0), b = std::make_unique<Form6>(0);
    a->show();
    b->show();
    ScreenDriver da(a.get()), db(b.get());

    EventLog log;
    auto* status = da.Find<QLabel>(QStringLiteral("lblMsg"));
    auto* turn = da.Find<QLabel>(QStringLiteral("Label13"));
    da.Find<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("127.0.0.1:%1").arg(b->Connection().ListenPort()));
    QTest::keyClick(da.Find(QStringLiteral("Text1")), Qt::Key_Return);
    // Messages travel through the event loop, so each step waits for the text that shows it
    // arrived before the next key is pressed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text() == QStringLiteral("与127.0.0.1成功连接！"); }, 5000));
    EXPECT_GE(log.Count(status, QAccessible::NameChanged), 1);
    EXPECT_EQ(Reader(status)->text(QAccessible::Name), QStringLiteral("与127.0.0.1成功连接！"));

    // The first screen starts and the second sees it; once the second starts too, the first has
    // the opening attack.
    QTest::keyClick(da.Find(QStringLiteral("Picture1")), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return db.Text(QStringLiteral("lblMsg")) == QStringLiteral("对方已开始！"); }, 5000));
    QTest::keyClick(db.Find(QStringLiteral("Picture1")), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return turn->text() == QStringLiteral("我方进攻"); }, 5000));
    EXPECT_GE(log.Count(turn, QAccessible::NameChanged), 1);
    EXPECT_EQ(Reader(turn)->text(QAccessible::Name), QStringLiteral("我方进攻"));
}

}  // namespace
}  // namespace kestrova::gui

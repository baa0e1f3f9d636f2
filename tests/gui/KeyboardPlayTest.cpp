// Each game played to the end of a round with the keyboard alone: Tab
// between the parts, placement keys on the own grid, the arrows and Enter on
// the target grid, the menus' shortcuts; not one mouse event.
#include "KeyDriver.h"
#include "ScreenDriver.h"

#include "ai/PlacementNumber.h"
#include "gui/screens/Form5.h"
#include "gui/screens/Form6.h"
#include "gui/screens/Frm77.h"
#include "gui/screens/Screens.h"
#include "gui/widgets/MarkColours.h"
#include "gui/widgets/Sound.h"
#include "netio/PeerConnection.h"
#include "tests/support/TestServices.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace kestrova::gui {

using namespace kestrova::platform;
namespace {

// Plays rounds on real game screens by sending keys to whatever widget has the focus, then reads
// the result from cell colours, score labels and the recorded dialogs. Shows turns a mark into its
// palette colour and compares it with the cell's background, so the tests see what a player sees.
// The one-aircraft and two-aircraft games come from the screen registry with test services behind
// them, while the network tests build their forms directly. Key presses need an active window, so
// a test activates a screen before typing into it.
bool Shows(const CellGrid* grid, int cell, MarkPalette palette, CellMark mark) {
    return grid->Cell(cell)->Background() == MarkColour(palette, mark);
}

class KeyboardPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestServices().Reset();
        SetSoundOff(false);
        Screens& s = Screens::Instance();
        s.Register(ScreenId::frmBegin, [] { return StandIn(QStringLiteral("frmBegin")); });
        for (ScreenId help : {ScreenId::frmH77, ScreenId::frmH99f5, ScreenId::frmH99net})
            s.Register(help, [] { return StandIn(QStringLiteral("help")); });
        s.Register(ScreenId::frm77, [] { return new Frm77(TestServices().random); });
        s.Register(ScreenId::form5, [] { return new Form5(TestServices().random); });
    }
    // The mouse count is checked here so that it covers the whole body of each test, including one
    // that an ASSERT ended early.
    void TearDown() override {
        EXPECT_EQ(mice.Events(), 0) << "the mouse was used";
        Screens::Instance().DestroyAll();
    }

    // Built with the fixture, before SetUp, and destroyed after TearDown, so it watches from
    // before the first screen opens.
    MouseWatch mice;
};

TEST_F(KeyboardPlayTest, OneAircraftRoundByKeys) {
    auto* screen = static_cast<Frm77*>(Screens::Instance().OpenOrShow(ScreenId::frm77));
    ASSERT_TRUE(Activate(screen));
    ScreenDriver d(screen);
    auto* own = d.Find<CellGrid>(QStringLiteral("lblCubeGrid"));
    auto* target = d.Find<CellGrid>(QStringLiteral("lblCube1Grid"));

    // Placing: the arrows move the aircraft as the cross does, R turns it,
    // and the focus cell stays on its head.
    ASSERT_TRUE(TabTo(own));
    EXPECT_TRUE(own->FocusCellShown());
    // Cells count from 1 at the bottom left, seven to a row, so 32 is column 4, row 5. Up adds 7
    // and gives 39.
    EXPECT_EQ(own->FocusCell(), 32);
    Key(Qt::Key_Up);
    EXPECT_EQ(own->FocusCell(), 39);
    Key(Qt::Key_R);
    // The centre is cell 25, column 4, row 4. The head stood two rows above it at 39; after the
    // turn it is two columns to its right at 27.
    EXPECT_EQ(own->FocusCell(), 27) << "turned about the centre: nose right";
    EXPECT_TRUE(Shows(own, 12, MarkPalette::OneAircraft, CellMark::Intact));
    Key(Qt::Key_Right);
    EXPECT_EQ(own->FocusCell(), 28);
    // An old tooltip is cleared first, so the one found below must come from the refused key.
    QToolTip::hideText();
    Key(Qt::Key_Right);
    EXPECT_EQ(own->FocusCell(), 28) << "the head is in the last column";
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("不能移动")) << "a refused key says so, as the button does";
    QToolTip::hideText();
    Key(Qt::Key_Left);
    // Three more turns complete the circle and bring the head from 27 back to 39, nose up; Down
    // then takes it to 32.
    Key(Qt::Key_R), Key(Qt::Key_R), Key(Qt::Key_R);
    Key(Qt::Key_Down);
    EXPECT_EQ(own->FocusCell(), 32) << "back to the default place";

    // 开始 by Tab and Space; the computer's aircraft: head (4, 7), nose up.
    TestServices().random.Push({0.5, 0.1, 0.4, 0.9});
    ASSERT_TRUE(TabTo(d.Find(QStringLiteral("Picture1"))));
    Key(Qt::Key_Space);
    ASSERT_TRUE(screen->Game().RoundActive());

    // The placement keys are locked now: the arrows walk the own grid.
    ASSERT_TRUE(TabTo(own, true));
    // The same key moved the aircraft before the start. Now only the focus goes to 39, and the
    // head stays at 32.
    Key(Qt::Key_Up);
    EXPECT_EQ(own->FocusCell(), 39);
    // The computer attacks as well, and its shot may already have struck this head, so either
    // colour proves that the aircraft did not move.
    EXPECT_TRUE(Shows(own, 32, MarkPalette::OneAircraft, CellMark::Intact) ||
                Shows(own, 32, MarkPalette::OneAircraft, CellMark::StruckHead));

    ASSERT_TRUE(TabTo(target, true));
    // Column 1, row 7 is cell 43, the top-left corner, where WalkTo begins, so no arrow steps
    // follow.
    WalkTo(target, kGrid7.CellOf(1, 7));
    Key(Qt::Key_Enter);
    EXPECT_TRUE(Shows(target, 43, MarkPalette::OneAircraft, CellMark::Missed));
    Key(Qt::Key_End);
    EXPECT_EQ(target->FocusCell(), 49);
    // End went along the top row to 49; PageDown goes down the same column to the bottom row, cell
    // 7.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(target->FocusCell(), 7);
    Key(Qt::Key_Right);
    EXPECT_EQ(target->FocusCell(), 7) << "the edge holds";
    // Cell 46 is (4, 7), six full rows of 7 plus 4: the head that the pushed random numbers gave
    // the computer. Striking it ends the round.
    WalkTo(target, 46);
    Key(Qt::Key_Space);
    EXPECT_FALSE(screen->Game().RoundActive());
    ASSERT_FALSE(TestServices().dialogs.shown.empty());
    EXPECT_EQ(TestServices().dialogs.shown.back().text, QStringLiteral("本局你赢了"));
    // The player has won and the right-hand number rises, so the computer's wins stand on the
    // left.
    EXPECT_EQ(d.Text(QStringLiteral("score")), QStringLiteral("0  :  1"));
}

TEST_F(KeyboardPlayTest, MenuShortcuts) {
    auto* screen = static_cast<Frm77*>(Screens::Instance().OpenOrShow(ScreenId::frm77));
    ASSERT_TRUE(Activate(screen));
    ScreenDriver d(screen);
    // A level is chosen before the round so that the refused change further down has a known state
    // to keep.
    Key(Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(d.Checked(QStringLiteral("MnuD")));
    Key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(SoundOff());
    Key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(SoundOff());
    Key(Qt::Key_F2);
    EXPECT_TRUE(screen->Game().RoundActive());
    Key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_TRUE(d.Checked(QStringLiteral("MnuD"))) << "no level change in a round";
    Key(Qt::Key_F1);
    EXPECT_TRUE(Screens::Instance().IsShown(ScreenId::frmH77));
    EXPECT_FALSE(Screens::Instance().IsShown(ScreenId::frm77));

    auto* form = static_cast<Form5*>(Screens::Instance().OpenOrShow(ScreenId::form5));
    ASSERT_TRUE(Activate(form));
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(form->Game().RoundActive());
    Key(Qt::Key_Q, Qt::ControlModifier);
    // The test service counts the exit call instead of ending the process, so the test can go on
    // after Quit.
    EXPECT_EQ(TestServices().exit.calls, 1);
}

TEST_F(KeyboardPlayTest, TwoAircraftRoundByKeys) {
    auto* form = static_cast<Form5*>(Screens::Instance().OpenOrShow(ScreenId::form5));
    ASSERT_TRUE(Activate(form));
    ScreenDriver d(form);
    auto* own = d.Find<CellGrid>(QStringLiteral("lblCubeGrid"));
    auto* target = d.Find<CellGrid>(QStringLiteral("lblCube1Grid"));

    ASSERT_TRUE(TabTo(own));
    EXPECT_EQ(own->FocusCell(), 76) << "aircraft 1 is chosen first";
    Key(Qt::Key_Down);
    // This grid is nine wide, so Down takes 9 off: 76 becomes 67. The number is written on the
    // head's cell, which makes the label a second witness to the move.
    EXPECT_EQ(d.Own(67)->text(), QStringLiteral("1号"));
    EXPECT_EQ(own->FocusCell(), 67);
    Key(Qt::Key_Down);
    // Aircraft 1 would overlap aircraft 2, so it stays where it was.
    EXPECT_EQ(own->FocusCell(), 67) << "onto aircraft 2: refused";
    // The digit chooses which aircraft the placement keys move, and the focus cell jumps to that
    // one's head at 31.
    Key(Qt::Key_2);
    EXPECT_EQ(own->FocusCell(), 31);
    Key(Qt::Key_R);
    EXPECT_EQ(d.Own(31)->text(), QStringLiteral("2号")) << "turning 2 off the grid is refused";
    Key(Qt::Key_Left);
    EXPECT_EQ(own->FocusCell(), 30);
    EXPECT_EQ(d.Own(30)->text(), QStringLiteral("2号"));

    // The crosses are on the Tab chain too, and Space presses them.
    ASSERT_TRUE(TabTo(d.Find(QStringLiteral("Forth2"))));
    Key(Qt::Key_Space);
    // The button moves aircraft 2 one column right, from 30 back to 31, undoing the Left key.
    EXPECT_EQ(d.Own(31)->text(), QStringLiteral("2号"));

    ASSERT_TRUE(TabTo(d.Find(QStringLiteral("Picture1"))));
    Key(Qt::Key_Return);
    ASSERT_TRUE(form->Game().RoundActive());
    std::vector<int> heads;
    // The heads are read from the computer's own placements after the start, so this test needs no
    // scripted random numbers. The first cell of a placement is its head.
    for (int n : form->Game().Computer().Hidden().ComputerPlacements()) heads.push_back(ai::CellsOfPlacement(n)[0]);
    ASSERT_EQ(heads.size(), 2u);

    ASSERT_TRUE(TabTo(target, true));
    // The first head leaves the round running and the second ends it, so the order of the two does
    // not matter.
    for (int head : heads) {
        WalkTo(target, head);
        Key(Qt::Key_Enter);
    }
    EXPECT_FALSE(form->Game().RoundActive());
    ASSERT_FALSE(TestServices().dialogs.shown.empty());
    EXPECT_EQ(TestServices().dialogs.shown.back().text, QStringLiteral("本局你获胜"));
    EXPECT_EQ(d.Text(QStringLiteral("Label6")), QStringLiteral("0   ：   1"));
}

TEST_F(KeyboardPlayTest, NetworkRoundByKeys) {
    // Both players live in this process and on this thread, joined by a local connection.
    auto a = std::make_unique<Form6>(0), b = std::make_unique<Form6>(0);
    ScreenDriver da(a.get()), db(b.get());
    // Waiting runs the event loop, which both forms need to send and receive. A plain sleep would
    // block the two ends together. It gives up with false after five seconds.
    const auto wait = [](const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); };

    // The address box has the focus on opening: type and Enter.
    ASSERT_TRUE(Activate(a.get()));
    ASSERT_EQ(QApplication::focusWidget(), da.Find(QStringLiteral("Text1")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("127.0.0.1:%1").arg(b->Connection().ListenPort()));
    Key(Qt::Key_Return);
    // Each end learns of the connection by its own event, so both are awaited before a round is
    // started.
    ASSERT_TRUE(wait([&] { return a->Connection().GameSocketConnected() && b->Connection().GameSocketConnected(); }));

    ASSERT_TRUE(TabTo(da.Find(QStringLiteral("Picture1"))));
    Key(Qt::Key_Space);
    ASSERT_TRUE(Activate(b.get()));
    // b must have heard that a is ready before it starts; F2 pressed earlier would test a
    // different order of events.
    ASSERT_TRUE(wait([&] { return db.Text(QStringLiteral("lblMsg")) == QStringLiteral("对方已开始！"); }));
    Key(Qt::Key_F2);
    ASSERT_TRUE(wait([&] { return da.Text(QStringLiteral("Label13")) == QStringLiteral("我方进攻"); }));

    // a strikes the first head, b misses, a strikes the second head.
    auto* targetA = da.Find<CellGrid>(QStringLiteral("lblCube1Grid"));
    auto* targetB = db.Find<CellGrid>(QStringLiteral("lblCube1Grid"));
    ASSERT_TRUE(Activate(a.get()));
    ASSERT_TRUE(TabTo(targetA));
    // b has not moved its aircraft, so their heads are at the default cells 76 and 31, the same as
    // in the two-aircraft game.
    WalkTo(targetA, 76);
    Key(Qt::Key_Enter);
    ASSERT_TRUE(wait([&] { return Shows(targetA, 76, MarkPalette::TwoAircraft, CellMark::StruckHead); }));

    ASSERT_TRUE(Activate(b.get()));
    ASSERT_TRUE(TabTo(targetB));
    WalkTo(targetB, 0);
    Key(Qt::Key_Enter);
    // The mark appears once the answer has come back from a. Waiting for it also makes sure the
    // turn has passed before a attacks again.
    ASSERT_TRUE(wait([&] { return Shows(targetB, 0, MarkPalette::TwoAircraft, CellMark::Missed); }));

    ASSERT_TRUE(Activate(a.get()));
    // A window remembers its focus widget while another is active, so a can go on without a new
    // Tab walk.
    ASSERT_EQ(QApplication::focusWidget(), targetA) << "the focus comes back to the grid";
    WalkTo(targetA, 31);
    Key(Qt::Key_Space);
    // Here a player's own wins stand on the left: a shows 1 : 0 and b shows 0 : 1 for the same
    // round.
    ASSERT_TRUE(wait([&] { return da.Text(QStringLiteral("Label6")) == QStringLiteral("1   ：   0"); }));
    EXPECT_TRUE(wait([&] { return db.Text(QStringLiteral("Label6")) == QStringLiteral("0   ：   1"); }));
    EXPECT_TRUE(a->Connection().GameSocketConnected());
}

// One turn of Tab from the address box passes every part of the screen once
// and comes back; Shift+Tab goes the same way back.
TEST_F(KeyboardPlayTest, TabPassesEveryPartOfTheNetworkScreen) {
    Form6 form(0);
    ASSERT_TRUE(Activate(&form));
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("Text1"));
    QStringList chain;
    // The limit ends the loop if Tab never returns to the address box; the ASSERT below then
    // prints the chain it took.
    for (int i = 0; i < 40; ++i) {
        chain << QApplication::focusWidget()->objectName();
        Key(Qt::Key_Tab);
        if (QApplication::focusWidget() == first) break;
    }
    ASSERT_EQ(QApplication::focusWidget(), first) << chain.join(u' ').toStdString();
    // A count of 0 means Tab cannot reach the part, and 2 means it is passed twice in one turn.
    // Other widgets may be in the chain.
    for (const char* part : {"Text1", "Command2", "cmbPeers", "txtWord", "txtSend", "Command3", "lblCube1Grid",
                             "lblCubeGrid", "Up1", "Round1", "Back2", "Picture1", "Command4"})
        EXPECT_EQ(chain.count(QLatin1String(part)), 1) << part << " in " << chain.join(u' ').toStdString();
    QStringList back;
    for (int i = 0; i < chain.size(); ++i) {
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        // Going back visits the last part first, so prepending restores the forward order: C, B, A
        // is stored as A, B, C and can be compared directly.
        back.prepend(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(back, chain);
}

}  // namespace
}  // namespace kestrova::gui

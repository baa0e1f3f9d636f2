#include "ScreenDriver.h"

#include "gui/screens/Screens.h"
#include "gui/widgets/Sound.h"
#include "gui/screens/Frm77.h"
#include "gui/widgets/MarkColours.h"
#include "tests/support/TestServices.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QActionGroup>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <set>

namespace kestrova::gui {

using namespace kestrova::platform;
namespace {

// Written out as plain values so that a changed colour in the program fails here. Blue is the
// player's aircraft, red a hit, green a miss, and teal the cells of the computer's aircraft
// uncovered when the round ends.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kTeal(0, 192, 192);

class Frm77Test : public ::testing::Test, protected ScreenDriver {
protected:
    void SetUp() override {
        TestServices().Reset();
        Screens& s = Screens::Instance();
        s.Register(ScreenId::frm77, [] { return new Frm77(TestServices().random); });
        s.Register(ScreenId::frmBegin, [] { return StandIn(QStringLiteral("frmBegin")); });
        s.Register(ScreenId::frmH77, [] { return StandIn(QStringLiteral("frmH77")); });
        // The registry creates the screen from the factory registered above and keeps it, which is
        // what makes the cast valid. The pointer is borrowed and goes stale once the screen is
        // closed or DestroyAll runs.
        screen = static_cast<Frm77*>(s.OpenOrShow(ScreenId::frm77));
        ASSERT_NE(screen, nullptr);
        Drive(screen);
    }
    void TearDown() override { Screens::Instance().DestroyAll(); }

    QColor OwnColour(int n) const { return Own(n)->Background(); }
    QColor TargetColour(int n) const { return Target(n)->Background(); }
    QString ScoreText() const { return Text(QStringLiteral("score")); }
    // Looks at the whole grid and not just the listed cells, so a blue cell left behind by a move
    // fails as well. Cells outside the set must have the plain button colour.
    void ExpectOwnAircraft(const std::set<int>& cells) const {
        const QColor face = QApplication::palette().color(QPalette::Button);
        for (int n = 1; n <= 49; ++n) EXPECT_EQ(OwnColour(n), cells.count(n) ? kBlue : face) << n;
    }

    Frm77* screen = nullptr;
};

TEST_F(Frm77Test, OpensWithTheDefaultAircraftAndMovesIt) {
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("一架飞机对战"));
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label9",
                             "Line1", "Pic1", "Picture1", "Command3", "Command4", "Command2_0", "Command2_1",
                             "Command2_2", "Command2_3"}) {
        EXPECT_NE(Find(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_EQ(Text(QStringLiteral("Label9")), QStringLiteral("本游戏采用19局10胜制"));
    EXPECT_EQ(Text(QStringLiteral("Label7")), QStringLiteral("计算机  ：  玩家"));
    EXPECT_EQ(ScoreText(), QStringLiteral("0  :  0"));
    EXPECT_TRUE(Checked(QStringLiteral("MnuG")));
    EXPECT_FALSE(Checked(QStringLiteral("MnuD")));
    EXPECT_TRUE(Checked(QStringLiteral("mnuOpenWav")));
    EXPECT_FALSE(SoundOff());

    // The ten cells of an aircraft with its nose up: head 32, wings 23 to 27, body 18, tail 10 to
    // 12. A move shifts the whole set by one number, so up turns 32 into 39 and 10 into 17.
    ExpectOwnAircraft({32, 23, 24, 25, 26, 27, 18, 10, 11, 12});
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(TargetColour(n), face) << n;

    Click(QStringLiteral("Command2_0"));  // up: head on 39
    ExpectOwnAircraft({39, 30, 31, 32, 33, 34, 25, 17, 18, 19});
    Click(QStringLiteral("Command3"));  // turn: head on 27, nose right
    // The turn pivots on the body cell, so 25 stays where it is. The head was two rows above it on
    // 39 and is now two columns to its right on 27.
    ExpectOwnAircraft({27, 12, 19, 26, 33, 40, 25, 17, 24, 31});
    Click(QStringLiteral("Command2_2"));  // right: head column 6 -> 7, the last one
    ExpectOwnAircraft({28, 13, 20, 27, 34, 41, 26, 18, 25, 32});
    // Any tooltip still open is hidden first, so the one found after the click must come from the
    // refused move.
    QToolTip::hideText();
    Click(QStringLiteral("Command2_2"));  // refused, and said so by the button
    ExpectOwnAircraft({28, 13, 20, 27, 34, 41, 26, 18, 25, 32});
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("不能移动"));
    QToolTip::hideText();
    Click(QStringLiteral("Command2_1"));
    Click(QStringLiteral("Command2_3"));
    // Left takes the head from 28 to 27, then down takes it to 20; the refused move before them
    // left no trace in the position.
    ExpectOwnAircraft({20, 5, 12, 19, 26, 33, 18, 10, 17, 24});
}

TEST_F(Frm77Test, PlaysARoundByClickingCells) {
    Trigger(QStringLiteral("MnuZ"));
    EXPECT_TRUE(Checked(QStringLiteral("MnuZ")));
    EXPECT_FALSE(Checked(QStringLiteral("MnuG")));

    Strike(3);
    ASSERT_EQ(TestServices().dialogs.shown.size(), 1u);
    EXPECT_EQ(TestServices().dialogs.shown[0].text, QStringLiteral("请点开始开始本局游戏"));

    // Turn twice, down twice and left: nose down, head on 3, a place Middle
    // needs several strikes for (it beats the default place in two).
    for (const char* b : {"Command3", "Command3", "Command2_3", "Command2_3", "Command2_3", "Command2_1"}) {
        Click(QString::fromLatin1(b));
    }
    // Two turns about body cell 18 bring the head from 32 to 4, on the bottom row. The presses
    // down change nothing there, and the step left puts the head on 3.
    ExpectOwnAircraft({3, 8, 9, 10, 11, 12, 17, 23, 24, 25});

    // The computer's aircraft: a = 51 (near the edge), nose up, head (4, 7).
    TestServices().random.Push({0.5, 0.1, 0.4, 0.9});
    Click(QStringLiteral("Picture1"));
    ASSERT_TRUE(screen->Game().RoundActive());
    EXPECT_EQ(OwnColour(25), kRed);  // Middle strikes the centre first, a wing here

    Trigger(QStringLiteral("MnuD"));  // no level change during a round
    EXPECT_TRUE(Checked(QStringLiteral("MnuZ")));
    EXPECT_FALSE(Checked(QStringLiteral("MnuD")));

    Strike(1);
    EXPECT_EQ(TargetColour(1), kGreen);
    Strike(37);
    // Cell 37 is a wing tip of the hidden aircraft whose head is on 46. A hit on the body is
    // marked but does not end the round.
    EXPECT_EQ(TargetColour(37), kRed);
    ASSERT_TRUE(screen->Game().RoundActive());
    int computerMarks = 0;
    for (int n = 1; n <= 49; ++n) computerMarks += OwnColour(n) == kRed || OwnColour(n) == kGreen;
    // The computer opens the round with one strike and answers each of the player's two, which
    // makes three. Hits and misses are counted together, as where the later ones land is not the
    // point.
    EXPECT_EQ(computerMarks, 3);

    bool looked = false;
    // The uncovered aircraft can be seen only while the box is open, because the grids are cleared
    // once it closes. The flag proves that the callback ran; without it a missing box would skip
    // these checks unnoticed.
    TestServices().dialogs.onShow = [&](const QString& text) {
        looked = true;
        EXPECT_EQ(text, QStringLiteral("本局你赢了"));
        EXPECT_EQ(TargetColour(46), kRed);
        EXPECT_EQ(TargetColour(37), kRed);
        EXPECT_EQ(TargetColour(1), kGreen);
        // Ten cells less the head on 46 and the wing tip already struck on 37 leave these eight.
        // The score is still 0 to 0 here and changes after the box.
        for (int n : {38, 39, 40, 41, 32, 24, 25, 26}) EXPECT_EQ(TargetColour(n), kTeal) << n;
        EXPECT_EQ(ScoreText(), QStringLiteral("0  :  0"));
    };
    Strike(46);
    EXPECT_TRUE(looked);
    EXPECT_EQ(ScoreText(), QStringLiteral("0  :  1"));
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (int n = 1; n <= 49; ++n) EXPECT_EQ(TargetColour(n), face) << n;
    // The player had moved the aircraft to head 3, but the next round begins from the default
    // place again.
    ExpectOwnAircraft({32, 23, 24, 25, 26, 27, 18, 10, 11, 12});

    const QStringList cues = TestServices().cues.played;
    // Only the first and last cues are pinned to a file; the number between them depends on how
    // the strikes fall, so a lower bound is enough.
    ASSERT_GE(cues.size(), 3);
    EXPECT_TRUE(cues.last().endsWith(QStringLiteral("wav/11.wav")));
    EXPECT_TRUE(cues.first().endsWith(QStringLiteral("wav/22.wav")));
}

// During a round the arrows, the turn button, the level items and the start
// button and item are greyed and take no click; the round's end gives them
// back.
TEST_F(Frm77Test, ARoundLocksThePlacementAndTheLevelItems) {
    const QStringList buttons = {QStringLiteral("Command2_0"), QStringLiteral("Command2_1"), QStringLiteral("Command2_2"),
                                 QStringLiteral("Command2_3"), QStringLiteral("Command3")};
    const QStringList levels = {QStringLiteral("MnuD"), QStringLiteral("MnuZ"), QStringLiteral("MnuG")};
    // The sound item and the button back to the menu are checked as live in both states: a round
    // must not keep the player from muting it or leaving.
    auto expectLocked = [&](bool locked) {
        for (const QString& b : buttons) EXPECT_EQ(Find(b)->isEnabled(), !locked) << b.toStdString();
        for (const QString& l : levels) EXPECT_EQ(Find<QAction>(l)->isEnabled(), !locked) << l.toStdString();
        EXPECT_EQ(Find(QStringLiteral("Picture1"))->isEnabled(), !locked);
        EXPECT_EQ(Find<QAction>(QStringLiteral("MnuRestart"))->isEnabled(), !locked);
        EXPECT_TRUE(Find<QAction>(QStringLiteral("mnuOpenWav"))->isEnabled());
        EXPECT_TRUE(Find(QStringLiteral("Command4"))->isEnabled());
    };
    expectLocked(false);
    Click(QStringLiteral("Picture1"));
    ASSERT_TRUE(screen->Game().RoundActive());
    expectLocked(true);
    // Starts at -1 so that a box that never opened is told apart from a button found disabled,
    // which gives 0, or enabled, which gives 1.
    int during = -1;
    TestServices().dialogs.onShow = [&](const QString&) { during = Find(QStringLiteral("Command3"))->isEnabled(); };
    const Aircraft& hidden = *screen->Game().Computer().HiddenAircraft();
    // Aims at the head, which ends the round with one strike. Column 4 and row 7, for instance,
    // give cell (7 - 1) * 7 + 4 = 46.
    Strike(kGrid7.CellOf(hidden.headColumn, hidden.headRow));
    EXPECT_EQ(during, 0) << "still locked while the round's box is open";
    ASSERT_FALSE(screen->Game().RoundActive());
    expectLocked(false);
}

// One of three levels: the items are an exclusive group, drawn with radio marks.
TEST_F(Frm77Test, TheLevelItemsAreOneOfThree) {
    QActionGroup* group = Find<QAction>(QStringLiteral("MnuD"))->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(Find<QAction>(QStringLiteral("MnuZ"))->actionGroup(), group);
    EXPECT_EQ(Find<QAction>(QStringLiteral("MnuG"))->actionGroup(), group);
    EXPECT_EQ(group->checkedAction(), Find<QAction>(QStringLiteral("MnuG")));
}

// The round's box stands over the placement cross, clear of the grids and of
// the score and the match rule.
TEST_F(Frm77Test, TheBoxLeavesTheScoreAndTheRuleInSight) {
    const QRect area = screen->property("boxArea").toRect();
    ASSERT_FALSE(area.isEmpty());
    for (const char* name : {"Label6", "Label7", "score", "Label9", "Picture1", "Command4"}) {
        QWidget* w = Find(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        // Widgets may sit inside other containers, so their corners are mapped to the screen's
        // coordinates before being compared with the box area.
        EXPECT_FALSE(QRect(w->mapTo(screen, QPoint()), w->size()).intersects(area)) << name;
    }
    QWidget* cross = Find(QStringLiteral("Command3"));
    EXPECT_TRUE(area.contains(QRect(cross->mapTo(screen, QPoint()), cross->size()))) << "over the cross";
    EXPECT_GE(area.height(), 150) << "room for a box";
}

// Ten rounds through the window, the player aiming at the computer's head,
// then the match question answered OK.
TEST_F(Frm77Test, AWholeMatchThroughTheWindow) {
    for (int round = 1; round <= 10; ++round) {
        Click(QStringLiteral("Picture1"));
        ASSERT_TRUE(screen->Game().RoundActive()) << round;
        // Looked up again in each pass, after the start, because the computer's aircraft belongs
        // to the round just begun.
        const Aircraft& hidden = *screen->Game().Computer().HiddenAircraft();
        Strike(kGrid7.CellOf(hidden.headColumn, hidden.headRow));
        ASSERT_FALSE(screen->Game().RoundActive()) << round;
        // The tenth win is left out, since it ends the match: by the time Strike returns the
        // question has been answered and the score is back at 0 to 0.
        if (round < 10) {
            EXPECT_EQ(ScoreText(), QStringLiteral("0  :  %1").arg(round));
        }
    }
    ASSERT_FALSE(TestServices().dialogs.shown.empty());
    EXPECT_EQ(TestServices().dialogs.shown.back().text, QStringLiteral("恭喜你！你赢了！是否再来？"));
    EXPECT_EQ(ScoreText(), QStringLiteral("0  :  0"));
    EXPECT_EQ(TestServices().exit.calls, 0);
}

TEST_F(Frm77Test, SoundSwitchAndLeaving) {
    Trigger(QStringLiteral("MnuZ"));
    QAction* sound = Find<QAction>(QStringLiteral("mnuOpenWav"));
    ASSERT_NE(sound, nullptr);
    sound->trigger();
    EXPECT_FALSE(sound->isChecked());
    EXPECT_TRUE(SoundOff());
    Click(QStringLiteral("Picture1"));  // a body hit on the centre, silent
    EXPECT_TRUE(screen->Game().RoundActive());
    // At this level the computer's first strike lands on cell 25, part of the default aircraft.
    // That hit would normally be heard, so an empty list shows that the switch works.
    EXPECT_TRUE(TestServices().cues.played.isEmpty());

    // Back to the menu keeps the round.
    Click(QStringLiteral("Command4"));
    EXPECT_FALSE(Screens::Instance().IsShown(ScreenId::frm77));
    EXPECT_TRUE(Screens::Instance().IsShown(ScreenId::frmBegin));
    SetSoundOff(false);  // as another game screen's opening does
    auto* again = static_cast<Frm77*>(Screens::Instance().OpenOrShow(ScreenId::frm77));
    // Going back to the menu hides the screen without destroying it, so the registry returns the
    // same object with its round and marks intact.
    EXPECT_EQ(again, screen);
    EXPECT_TRUE(again->Game().RoundActive());
    EXPECT_EQ(OwnColour(25), kRed);
    // Shown again, not opened: the item stays unchecked and the cues stay on.
    EXPECT_FALSE(sound->isChecked());
    EXPECT_FALSE(SoundOff());

    // Help hides the screen behind frmH77.
    Trigger(QStringLiteral("MnuHelpGame"));
    EXPECT_TRUE(Screens::Instance().IsShown(ScreenId::frmH77));
    EXPECT_FALSE(Screens::Instance().IsShown(ScreenId::frm77));
    Screens::Instance().OpenOrShow(ScreenId::frm77);

    // The close box discards the game; reopening starts afresh, sound on.
    screen->close();
    EXPECT_FALSE(Screens::Instance().IsOpen(ScreenId::frm77));
    // Closing discarded the old object, so the pointer is fetched anew and the driver aimed at it
    // again. The earlier "again" and "sound" pointers must not be used past this point.
    screen = static_cast<Frm77*>(Screens::Instance().OpenOrShow(ScreenId::frm77));
    ASSERT_NE(screen, nullptr);
    Drive(screen);
    EXPECT_FALSE(screen->Game().RoundActive());
    EXPECT_FALSE(SoundOff());
    // Cell 25 was red in the discarded game. Blue means that the default aircraft lies there
    // unstruck.
    EXPECT_EQ(OwnColour(25), kBlue);

    // 退出 ends the program at once.
    Trigger(QStringLiteral("MnuEnd"));
    EXPECT_EQ(TestServices().exit.calls, 1);
}

}  // namespace
}  // namespace kestrova::gui

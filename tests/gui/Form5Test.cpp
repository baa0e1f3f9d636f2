/*
 * Plays the two-aircraft screen through its widgets, menu actions and key chords, and checks
 * texts, colours, dialogs, cues and the game object behind them. SetUp resets the shared test
 * services, registers the screens, opens form5 and hands it to ScreenDriver, whose helpers then
 * act on that form. The tests read the computer's hidden layout from the game, so they can strike
 * a head, a body or a miss on purpose. Screens and TestServices() are shared by all tests, so each
 * starts with a reset and ends by destroying the screens. A test that closes the form must reopen
 * it and call Drive() again.
 */
#include "ScreenDriver.h"

#include "game/Board9.h"
#include "gui/widgets/CellLabel.h"
#include "gui/widgets/MarkColours.h"
#include "gui/screens/Screens.h"
#include "gui/widgets/Sound.h"
#include "tests/support/TestServices.h"
#include "gui/screens/Form5.h"
#include "ai/PlacementNumber.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace kestrova::gui {

using namespace kestrova::platform;
namespace {

class Form5Test : public ::testing::Test, protected ScreenDriver {
protected:
    void SetUp() override {
        TestServices().Reset();
        // The flag is shared between screens, so it is set here and not left to whatever ran
        // before.
        SetSoundOff(false);
        Screens& s = Screens::Instance();
        // Command2 and closing lead to frmBegin, and mnuHelp to frmH99f5, so both must be known
        // before a test leaves the form.
        s.Register(ScreenId::frmBegin, [] { return StandIn(QStringLiteral("frmBegin")); });
        s.Register(ScreenId::frmH99f5, [] { return StandIn(QStringLiteral("frmH99f5")); });
        // Runs for a fresh opening, not when a hidden form is shown again. The random source comes
        // from the test services, not from the form.
        s.Register(ScreenId::form5, [] { return new Form5(TestServices().random); });
        // The cast relies on the factory registered for form5 just above.
        form = static_cast<Form5*>(s.OpenOrShow(ScreenId::form5));
        ASSERT_NE(form, nullptr);
        Drive(form);
    }
    // The screens belong to Screens, so the tests never delete form themselves.
    void TearDown() override { Screens::Instance().DestroyAll(); }

    // Counts the computer's strikes by colour: a cell that is neither unmarked nor intact aircraft
    // has been struck. A new colour for an unstruck cell would have to be excluded here too.
    int OwnStrikeMarks() const {
        int n = 0;
        for (int cell = 0; cell < 81; ++cell) {
            const QColor c = Own(cell)->Background();
            n += c != MarkColour(MarkPalette::TwoAircraft, CellMark::Unmarked) && c != MarkColour(MarkPalette::TwoAircraft, CellMark::Intact);
        }
        return n;
    }
    // Returns the head cell of each hidden aircraft; the head comes first in a placement's cell
    // list. The result is a copy, so a loop over it stays valid when the last strike ends the
    // round and the game changes its placements.
    std::vector<int> ComputerHeads() {
        std::vector<int> heads;
        for (int n : form->Game().Computer().Hidden().ComputerPlacements())
            heads.push_back(ai::CellsOfPlacement(n)[0]);
        return heads;
    }
    // Lowest cell without an aircraft that has not been struck yet, or -1 when there is none. It
    // reads the current round, so call it after the start.
    int FirstComputerMiss() {
        for (int cell = 0; cell < 81; ++cell)
            if (!form->Game().Computer().Hidden().IsComputerAircraftCell(cell) &&
                !form->Game().Target().TargetAlreadyStruck(cell))
                return cell;
        return -1;
    }

    // Not owned. It dangles once the form is closed, until a test assigns the reopened one.
    Form5* form = nullptr;
};

TEST_F(Form5Test, OpensWithTheDefaultLayoutAndItsTexts) {
    EXPECT_EQ(form->objectName(), QStringLiteral("form5"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("两架飞机对战"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QColor green(50, 150, 0), face = QApplication::palette().color(QPalette::Button);
    int greens = 0;
    for (int cell = 0; cell < 81; ++cell) {
        greens += Own(cell)->Background() == green;
        EXPECT_EQ(Target(cell)->Background(), face) << cell;
    }
    // Two aircraft of ten cells each.
    EXPECT_EQ(greens, 20);
    EXPECT_EQ(Own(76)->text(), QStringLiteral("1号"));
    EXPECT_EQ(Own(31)->text(), QStringLiteral("2号"));
    EXPECT_EQ(Own(40)->Background(), face);
    EXPECT_EQ(Text("Label2_0"), QStringLiteral("计算机"));
    EXPECT_EQ(Text("Label2_1"), QStringLiteral("玩家"));
    EXPECT_EQ(Text("Label3"), QStringLiteral("比分"));
    EXPECT_EQ(Text("Label4"), QStringLiteral("计算机  ：  玩家"));
    // The opening text has two spaces after the colon, while the scores written later have three,
    // so the strings are not interchangeable.
    EXPECT_EQ(Text("Label6"), QStringLiteral("0   ：  0"));
    EXPECT_EQ(Text("Label9"), QStringLiteral("本游戏采用19局10胜制"));
    EXPECT_EQ(Text("Label11"), QStringLiteral("第 0 回合"));
    // Label10 and Label5 carry the colours that a struck head and a miss get on the target grid.
    EXPECT_EQ(Find<QLabel>(QStringLiteral("Label10"))->palette().color(QPalette::Window), QColor(80, 50, 150));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("Label7"))->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("Label5"))->palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("Command2"))->text(), QStringLiteral("返回上一级"));
    EXPECT_TRUE(Checked("MnuG") && !Checked("MnuD") && !Checked("MnuZ"));
    EXPECT_TRUE(Checked("mnuOpenWav"));
    for (const char* name : {"Up1", "Forth1", "Dowm1", "Back1", "Round1", "Up2", "Forth2", "Dowm2", "Back2",
                             "Round2", "Picture1", "mnuStart1"})
        EXPECT_NE(Find<QObject>(QLatin1String(name)), nullptr) << name;
    // The grids: computer's above the player's.
    EXPECT_LT(Target(0)->mapTo(form, QPoint()).y(), Own(72)->mapTo(form, QPoint()).y());
}

TEST_F(Form5Test, PlacementButtonsMoveTheAircraftOnlyBeforeTheRound) {
    Click("Dowm1");
    // A row is nine cells, so one step takes the aircraft from 76 to 67. A second step would reach
    // 58, but aircraft 2 is in the way.
    EXPECT_EQ(Own(67)->text(), QStringLiteral("1号"));
    EXPECT_EQ(Own(76)->text(), QString());
    EXPECT_EQ(Own(76)->Background(), QApplication::palette().color(QPalette::Button));
    Click("Dowm1");  // onto aircraft 2: refused, and said so by the button
    EXPECT_EQ(Own(67)->text(), QStringLiteral("1号"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("不能移动"));
    QToolTip::hideText();
    Click("Round2");
    // A refused rotation leaves the label where it was, on 31, and puts none on the cell it would
    // have moved to.
    EXPECT_EQ(Own(CellOf(7, 2))->text(), QString()) << "rotating 2 off the grid is refused";
    EXPECT_EQ(Own(31)->text(), QStringLiteral("2号"));

    Click("Picture1");
    EXPECT_TRUE(form->Game().RoundActive());
    // At this level the computer strikes first, so one mark is there before the player has done
    // anything.
    EXPECT_EQ(OwnStrikeMarks(), 1);
    EXPECT_EQ(Text("Label11"), QStringLiteral("第 1 回合"));
    const char* placement[] = {"Up1", "Forth1", "Dowm1", "Back1", "Round1", "Up2", "Forth2", "Dowm2", "Back2", "Round2"};
    const char* levels[] = {"MnuD", "MnuZ", "MnuG"};
    for (const char* name : placement) EXPECT_FALSE(Find(QLatin1String(name))->isEnabled()) << name << " greyed";
    for (const char* name : levels) EXPECT_FALSE(Find<QAction>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_FALSE(Find("Picture1")->isEnabled()) << "start does nothing during a round";
    EXPECT_FALSE(Find<QAction>(QStringLiteral("mnuStart1"))->isEnabled());
    EXPECT_TRUE(Find<QAction>(QStringLiteral("mnuOpenWav"))->isEnabled());
    Click("Up1");
    EXPECT_EQ(Own(67)->text(), QStringLiteral("1号")) << "locked during the round";
    // QAction ignores trigger() while disabled, so neither the level nor its check mark changes.
    Trigger("MnuD");
    EXPECT_TRUE(Checked("MnuG") && !Checked("MnuD")) << "the level is locked during the round";

    // The round ends when both heads are hit; the other cells need no strike. The checks after it
    // show that the lock is lifted again.
    for (int head : ComputerHeads()) Strike(head);
    ASSERT_FALSE(form->Game().RoundActive());
    for (const char* name : placement) EXPECT_TRUE(Find(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : levels) EXPECT_TRUE(Find<QAction>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(Find("Picture1")->isEnabled());
    EXPECT_TRUE(Find<QAction>(QStringLiteral("mnuStart1"))->isEnabled());
}

TEST_F(Form5Test, ClicksOnTheComputersGridPlayARound) {
    Trigger("mnuStart1");
    const int miss = FirstComputerMiss();
    Strike(miss);
    EXPECT_EQ(Target(miss)->Background(), QColor(0, 255, 255));
    // One opening strike plus one answer. The answer comes before Strike() returns, so no waiting
    // is needed.
    EXPECT_EQ(OwnStrikeMarks(), 2) << "answered inside the click";
    EXPECT_EQ(Text("Label11"), QStringLiteral("第 2 回合"));
    // Striking the same cell again is ignored: the computer gets no extra turn.
    Strike(miss);
    EXPECT_EQ(OwnStrikeMarks(), 2);

    const std::vector<int> heads = ComputerHeads();
    Strike(heads[0]);
    EXPECT_EQ(Target(heads[0])->Background(), QColor(80, 50, 150));
    EXPECT_TRUE(TestServices().cues.played.last().endsWith(QStringLiteral("wav/11.wav")));
    int blackWhileOpen = 0;
    // Runs while the dialog is open. By the time Strike() returns the grid has been cleared, so
    // the uncovered aircraft can be counted only here.
    TestServices().dialogs.onShow = [&](const QString&) {
        for (int cell = 0; cell < 81; ++cell) blackWhileOpen += Target(cell)->Background() == QColor(0, 0, 0);
        EXPECT_EQ(Text("Label6"), QStringLiteral("0   ：   1"));
    };
    Strike(heads[1]);
    ASSERT_FALSE(TestServices().dialogs.shown.empty());
    EXPECT_EQ(TestServices().dialogs.shown.back().text, QStringLiteral("本局你获胜"));
    EXPECT_FALSE(TestServices().dialogs.shown.back().withCancel);
    // Of the 20 aircraft cells the two struck heads keep their own colour, which leaves 18 black.
    EXPECT_EQ(blackWhileOpen, 18);
    for (int cell = 0; cell < 81; ++cell)
        EXPECT_EQ(Target(cell)->Background(), QApplication::palette().color(QPalette::Button)) << cell;
    EXPECT_EQ(Text("Label11"), QStringLiteral("第 0 回合"));
    EXPECT_FALSE(form->Game().RoundActive());
}

// Ten rounds through the window, the player striking the computer's heads,
// then the match question answered Cancel: the program ends.
TEST_F(Form5Test, AWholeMatchThroughTheWindow) {
    for (int round = 1; round <= 10; ++round) {
        // The answer is scripted just before the tenth round, because the tenth win decides the
        // match and brings up the question.
        if (round == 10) TestServices().dialogs.Script(Answer::Cancel);
        Click(QStringLiteral("Picture1"));
        ASSERT_TRUE(form->Game().RoundActive()) << round;
        for (int head : ComputerHeads()) Strike(head);
        ASSERT_FALSE(form->Game().RoundActive()) << round;
        // The score still reads 10 after the last round: answering Cancel does not set it back.
        EXPECT_EQ(Text("Label6"), QStringLiteral("0   ：   %1").arg(round));
    }
    EXPECT_EQ(TestServices().dialogs.shown.back().text, QStringLiteral("你赢了！是否再来？"));
    // The exit service counts the request and the test process goes on.
    EXPECT_EQ(TestServices().exit.calls, 1);
}

TEST_F(Form5Test, SoundSwitchMutesTheCuesAndEveryLoadTurnsThemOn) {
    // The menu item is checked while sound is on, so its check mark is the opposite of SoundOff().
    Trigger("mnuOpenWav");
    EXPECT_TRUE(SoundOff());
    EXPECT_FALSE(Checked("mnuOpenWav"));
    Click("Picture1");
    Strike(ComputerHeads()[0]);
    EXPECT_TRUE(TestServices().cues.played.isEmpty());

    Trigger("mnuOpenWav");
    EXPECT_FALSE(SoundOff());
    int body = -1;
    // Looks for an aircraft cell that is not a head, because a head has a different cue. The loop
    // stops at the first one found.
    for (int cell = 0; cell < 81 && body < 0; ++cell)
        if (form->Game().Computer().Hidden().HiddenResultAt(ColumnOf(cell), RowOf(cell)) ==
            StrikeResult::BodyHit)
            body = cell;
    // Marks where this strike's cues begin. The computer answers inside the same click and may add
    // cues of its own, so the last one need not be the player's.
    const qsizetype before = TestServices().cues.played.size();
    Strike(body);
    ASSERT_GT(TestServices().cues.played.size(), before);
    EXPECT_TRUE(TestServices().cues.played.at(before).endsWith(QStringLiteral("wav/22.wav")));

    // Shown again after hiding: not opened afresh, so the flag keeps what another
    // screen gave it.
    Screens& s = Screens::Instance();
    Click("Command2");
    SetSoundOff(true);
    s.OpenOrShow(ScreenId::form5);
    EXPECT_TRUE(SoundOff());
    // The check mark belongs to this form and does not follow a flag changed elsewhere while the
    // form is hidden.
    EXPECT_TRUE(Checked("mnuOpenWav"));
    // Opened afresh: opening turns the cues on.
    form->close();
    // Closing destroyed the old form, so both the pointer and the driver must be set to the new
    // one before any helper is used.
    form = static_cast<Form5*>(s.OpenOrShow(ScreenId::form5));
    ASSERT_NE(form, nullptr);
    Drive(form);
    EXPECT_FALSE(SoundOff());
}

TEST_F(Form5Test, LevelMenuBetweenRoundsRestartsTheMatch) {
    Click("Dowm1");
    Trigger("MnuZ");
    EXPECT_TRUE(Checked("MnuZ") && !Checked("MnuG") && !Checked("MnuD"));
    EXPECT_EQ(Text("Label6"), QStringLiteral("0   ：   0"));
    // Choosing a level also restores the default layout: aircraft 1 is back on 76 after having
    // been moved to 67.
    EXPECT_EQ(Own(76)->text(), QStringLiteral("1号"));
    Trigger("MnuZ");
    EXPECT_TRUE(Checked("MnuZ")) << "choosing the checked level keeps it checked";
    Click("Picture1");
    // At this level the counter stays at 0 after the start, where the opening level shows 1 at
    // once.
    EXPECT_EQ(Text("Label11"), QStringLiteral("第 0 回合"));
}

TEST_F(Form5Test, HiddenListingOnTheKeyChordReleasedOnForth2) {
    auto* forth2 = Find<QPushButton>(QStringLiteral("Forth2"));
    QTest::keyRelease(forth2, Qt::Key_K);
    // K alone and Ctrl+K must do nothing; the listing needs Ctrl and Alt together.
    QTest::keyRelease(forth2, Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(TestServices().dialogs.shown.empty());
    QTest::keyRelease(forth2, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(TestServices().dialogs.shown.size(), 1u) << "between rounds, on Forth2";
    EXPECT_EQ(TestServices().dialogs.shown[0].text.count(QLatin1Char('1')), 0) << "no aircraft hidden yet";
    // The form takes the chord only while Forth2 is disabled.
    QTest::keyRelease(form, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(TestServices().dialogs.shown.size(), 1u) << "elsewhere only while Forth2 is locked";
    // Emptied so that the count of one further down stands for the listing shown during the round.
    TestServices().dialogs.shown.clear();

    // During the round Forth2 is greyed and cannot hold the focus: the screen takes the chord.
    Click("Picture1");
    ASSERT_FALSE(forth2->isEnabled());
    QTest::keyRelease(form, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(TestServices().dialogs.shown.size(), 1u);
    const QString text = TestServices().dialogs.shown[0].text;
    // One line break for each of the nine rows, and a 1 for each of the 20 aircraft cells.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 9);
    EXPECT_EQ(text.count(QLatin1Char('1')), 20);
    EXPECT_EQ(form->Game().Match().RoundLineCount(), 1) << "the listing changes nothing";
}

TEST_F(Form5Test, LeavingMoves) {
    Screens& s = Screens::Instance();
    Click("Picture1");
    const int strikes = OwnStrikeMarks();
    Click("Command2");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(s.IsShown(ScreenId::frmBegin));
    // The same pointer comes back, so the round and its marks survive leaving by Command2.
    EXPECT_EQ(s.OpenOrShow(ScreenId::form5), form) << "hidden, not closed";
    EXPECT_TRUE(form->Game().RoundActive());
    EXPECT_EQ(OwnStrikeMarks(), strikes);

    Trigger("mnuHelp");
    EXPECT_TRUE(s.IsShown(ScreenId::frmH99f5));
    EXPECT_FALSE(form->isVisible());
    // Help hid the form, so it is shown again before its exit item is used.
    s.OpenOrShow(ScreenId::form5);

    Trigger("mnuExit");
    EXPECT_EQ(TestServices().exit.calls, 1);

    form->close();
    // Unlike Command2, closing removes the form from Screens. The old pointer must not be used
    // from here on, and the next opening starts without a round and at the default level.
    EXPECT_EQ(s.Find(ScreenId::form5), nullptr) << "the close box discards the game";
    EXPECT_TRUE(s.IsShown(ScreenId::frmBegin));
    auto* fresh = static_cast<Form5*>(s.OpenOrShow(ScreenId::form5));
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->Game().RoundActive());
    EXPECT_EQ(fresh->Game().CurrentLevel(), Level::High);
    form = fresh;
    Drive(form);
}

}  // namespace
}  // namespace kestrova::gui

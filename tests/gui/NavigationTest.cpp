// The moves between the screens, played on the real screens: which screens
// are visible afterwards, the menu's caption, the music commands issued, and
// whether a game screen kept its game.
#include "ShellFixture.h"

#include "app/App.h"
#include "gui/screens/FrmBegin.h"

#include <QAbstractButton>
#include <QScreen>

namespace kestrova::gui {

using namespace kestrova::app;
using namespace kestrova::platform;
namespace {

// Drives the shell with short text commands and then compares the whole outcome: visible screens,
// menu caption, recorded music commands and exit calls. Most moves are rows of kJourneys, which
// one parameterised test plays after a common start from the splash. Whether a game survived is
// told by a mark set on its screen during the journey, since a screen made anew does not carry it.
// The tests after the table cover what a row cannot say, such as tick counts, button positions and
// window placement.
const QString kPlayStart = QStringLiteral("play wav/start.mid");
const QString kStopStart = QStringLiteral("stop wav/start.mid");
const QString kPlayEnd = QStringLiteral("play wav/end.mid");

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct Journey {
    const char* name;
    std::vector<std::string> steps;        // after the splash has handed over by a click
    QStringList visible;
    QString caption;                        // of frmBegin, if it is open
    QStringList music;                      // every command since the start
    // "kept S": S still has its game in progress; "fresh S": S is open with a
    // new game; "closed S": S is gone, not just hidden; "ended": the program
    // was ended (once).
    std::vector<std::string> checks;
};

// ShellTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class NavigationTest : public ShellTest, public ::testing::WithParamInterface<Journey> {};

TEST_P(NavigationTest, EndsWhereTheMovesLead) {
    const Journey& j = GetParam();
    RunAll({"open frmFirst", "splashclick"});
    RunAll(j.steps);
    // A fatal failure inside a helper returns from the helper alone. Without this line the checks
    // below would run on a half-played journey and bury the real cause.
    if (HasFatalFailure()) return;
    EXPECT_EQ(Visible(), j.visible);
    // A hidden menu is found too, so its caption is checked even while a game covers it. Rows in
    // which the menu is gone leave the caption empty, and it is not compared.
    if (auto* menu = Find(ScreenId::frmBegin)) {
        EXPECT_EQ(menu->windowTitle(), j.caption);
    }
    // The full list is compared, so a command too many, too few or out of order fails.
    EXPECT_EQ(fakes().music.commands, j.music);
    int exits = 0;
    for (const std::string& check : j.checks) {
        // A check without a blank, such as "ended", makes find return npos; adding 1 wraps to 0
        // and the whole word is taken. That branch does not use the name.
        const std::string screen = check.substr(check.find(' ') + 1);
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (check.rfind("kept ", 0) == 0) {
            EXPECT_TRUE(Marked(IdOf(screen))) << screen << " lost its game";
        } else if (check.rfind("fresh ", 0) == 0) {
            // The screen must exist as well as be unmarked, as a missing screen would otherwise
            // pass for a fresh one.
            EXPECT_NE(Find(IdOf(screen)), nullptr) << screen;
            EXPECT_FALSE(Marked(IdOf(screen))) << screen << " kept an old game";
        } else if (check.rfind("closed ", 0) == 0) {
            EXPECT_EQ(Find(IdOf(screen)), nullptr) << screen << " is still open";
        } else if (check == "ended") {
            exits = 1;
        }
    }
    // Without "ended" the expected count is 0, so a journey that ends the program by mistake fails
    // as well.
    EXPECT_EQ(fakes().exit.calls, exits);
}

// The rows use the music constants above, which are initialised first because they stand earlier
// in the same file. Each click on a main-panel button stops the start music again, even if it is
// silent: opening the network panel, going back and opening it again gives two stops, and going
// back adds nothing. Closing the menu adds a stop and the end music, so Command6 gives two stops
// in a row. Return keeps a one- or two-aircraft game, while the network screen is closed by it and
// starts afresh.
const Journey kJourneys[] = {
    {"SplashClickShowsTheMenu", {}, {"frmBegin"}, "Kestrova", {kPlayStart}, {}},
    {"SinglePanelAndBack",
     {"click frmBegin Command14", "click frmBegin Command3"},
     {"frmBegin"}, "Kestrova", {kPlayStart, kStopStart}, {}},
    {"SinglePanelCaption", {"click frmBegin Command14"}, {"frmBegin"}, "人机对战", {kPlayStart, kStopStart}, {}},
    {"NetworkPanelAndBackDoesNotRestartMusic",
     {"click frmBegin Command13", "click frmBegin Command12", "click frmBegin Command13"},
     {"frmBegin"}, "网络对战", {kPlayStart, kStopStart, kStopStart}, {}},
    {"OneAircraftGameHidesTheMenu",
     {"click frmBegin Command14", "click frmBegin Command1"},
     {"frm77"}, "人机对战", {kPlayStart, kStopStart}, {}},
    {"ReturnKeepsTheGameAndTheSinglePanel",
     {"click frmBegin Command14", "click frmBegin Command1", "mark frm77", "click frm77 Command4"},
     {"frmBegin"}, "人机对战", {kPlayStart, kStopStart}, {"kept frm77"}},
    {"ChoosingTheModeAgainShowsTheSameGame",
     {"click frmBegin Command14", "click frmBegin Command1", "mark frm77", "click frm77 Command4",
      "click frmBegin Command1"},
     {"frm77"}, "人机对战", {kPlayStart, kStopStart}, {"kept frm77"}},
    {"CloseBoxDiscardsTheGame",
     {"click frmBegin Command14", "click frmBegin Command1", "mark frm77", "closebox frm77",
      "click frmBegin Command1"},
     {"frm77"}, "人机对战", {kPlayStart, kStopStart}, {"fresh frm77"}},
    {"TwoAircraftGameReturnAndCloseBox",
     {"click frmBegin Command14", "click frmBegin Command2", "mark form5", "click form5 Command2",
      "click frmBegin Command2"},
     {"form5"}, "人机对战", {kPlayStart, kStopStart}, {"kept form5"}},
    {"HiddenGamesStayWhileAnotherIsPlayed",
     {"click frmBegin Command14", "click frmBegin Command1", "mark frm77", "click frm77 Command4",
      "click frmBegin Command2", "closebox form5", "click frmBegin Command1"},
     {"frm77"}, "人机对战", {kPlayStart, kStopStart}, {"kept frm77"}},
    {"QuitInOneAircraftGameEndsAtOnce",
     {"click frmBegin Command14", "click frmBegin Command1", "menu frm77 MnuEnd"},
     {"frm77"}, "人机对战", {kPlayStart, kStopStart}, {"ended"}},
    {"QuitInTwoAircraftGameEndsAtOnce",
     {"click frmBegin Command14", "click frmBegin Command2", "menu form5 mnuExit"},
     {"form5"}, "人机对战", {kPlayStart, kStopStart}, {"ended"}},
    {"NetworkGameOpens",
     {"click frmBegin Command13", "click frmBegin Command9"},
     {"Form6"}, "网络对战", {kPlayStart, kStopStart}, {}},
    {"NetworkReturnClosesItAndShowsTheNetworkPanel",
     {"click frmBegin Command13", "click frmBegin Command9", "click Form6 Command4"},
     {"frmBegin"}, "网络对战", {kPlayStart, kStopStart}, {"closed Form6"}},
    {"NetworkQuitOnlyReturnsToTheMenu",
     {"click frmBegin Command13", "click frmBegin Command9", "menu Form6 mnuExit"},
     {"frmBegin"}, "网络对战", {kPlayStart, kStopStart}, {"closed Form6"}},
    {"NetworkCloseBoxReturnsToTheMenu",
     {"click frmBegin Command13", "click frmBegin Command9", "closebox Form6"},
     {"frmBegin"}, "网络对战", {kPlayStart, kStopStart}, {"closed Form6"}},
    {"NetworkGameChosenAgainStartsAfresh",
     {"click frmBegin Command13", "click frmBegin Command9", "mark Form6", "click Form6 Command4",
      "click frmBegin Command9"},
     {"Form6"}, "网络对战", {kPlayStart, kStopStart}, {"fresh Form6"}},
    {"NoticeLeavesTheMenuVisible",
     {"click frmBegin Command13", "click frmBegin Command8"},
     {"frmBegin", "frmNoStart"}, "网络对战", {kPlayStart, kStopStart}, {}},
    {"EveryUnbuiltEntryShowsTheNotice",
     {"click frmBegin Command13", "click frmBegin Command10", "tick frmNoStart", "tick frmNoStart",
      "click frmBegin Command11"},
     {"frmBegin", "frmNoStart"}, "网络对战", {kPlayStart, kStopStart}, {}},
    {"GeneralHelpHidesTheMenu",
     {"click frmBegin Command7"},
     {"frmHelp"}, "Kestrova", {kPlayStart, kStopStart}, {}},
    {"GeneralHelpReturn",
     {"click frmBegin Command7", "click frmHelp Command1"},
     {"frmBegin"}, "Kestrova", {kPlayStart, kStopStart}, {"closed frmHelp"}},
    {"GeneralHelpCloseBoxShowsTheMenuToo",
     {"click frmBegin Command7", "closebox frmHelp"},
     {"frmBegin"}, "Kestrova", {kPlayStart, kStopStart}, {}},
    {"GameHelpHidesTheGameAndReturnShowsIt",
     {"click frmBegin Command14", "click frmBegin Command1", "mark frm77", "menu frm77 MnuHelpGame",
      "click frmH77 Command1"},
     {"frm77"}, "人机对战", {kPlayStart, kStopStart}, {"kept frm77", "closed frmH77"}},
    {"GameHelpIsShownAlone",
     {"click frmBegin Command14", "click frmBegin Command2", "menu form5 mnuHelp"},
     {"frmH99f5"}, "人机对战", {kPlayStart, kStopStart}, {}},
    {"GameHelpCloseBoxShowsTheGame",
     {"click frmBegin Command14", "click frmBegin Command2", "mark form5", "menu form5 mnuHelp",
      "closebox frmH99f5"},
     {"form5"}, "人机对战", {kPlayStart, kStopStart}, {"kept form5"}},
    {"NetworkHelpKeepsTheNetworkScreenOpen",
     {"click frmBegin Command13", "click frmBegin Command9", "mark Form6", "menu Form6 mnuHelp"},
     {"frmH99net"}, "网络对战", {kPlayStart, kStopStart}, {"kept Form6"}},
    {"NetworkHelpReturn",
     {"click frmBegin Command13", "click frmBegin Command9", "mark Form6", "menu Form6 mnuHelp",
      "click frmH99net Command1"},
     {"Form6"}, "网络对战", {kPlayStart, kStopStart}, {"kept Form6", "closed frmH99net"}},
    {"QuitGameButtonShowsTheClosingScreen",
     {"click frmBegin Command6"},
     {"frmEnd"}, "", {kPlayStart, kStopStart, kStopStart, kPlayEnd}, {"closed frmBegin"}},
    {"MenuCloseBoxShowsTheClosingScreen",
     {"click frmBegin Command14", "closebox frmBegin"},
     {"frmEnd"}, "", {kPlayStart, kStopStart, kStopStart, kPlayEnd}, {}},
};

// The row's name replaces the running number in the test's name, so a failure tells which journey
// broke and one journey can be run by a filter.
INSTANTIATE_TEST_SUITE_P(Shell, NavigationTest, ::testing::ValuesIn(kJourneys),
                         [](const ::testing::TestParamInfo<Journey>& info) { return info.param.name; });

TEST_F(ShellTest, ClosingTheMenuEndsTheProgramAtTheTwelfthEndTick) {
    RunAll({"open frmFirst", "splashclick", "closebox frmBegin"});
    ASSERT_EQ(Visible(), QStringList{"frmEnd"});
    // Eleven ticks must change nothing: no exit call, and the last music command is still the
    // start of the end music.
    for (int tick = 1; tick <= 11; ++tick) Run("endtick frmEnd");
    EXPECT_EQ(fakes().exit.calls, 0);
    EXPECT_EQ(fakes().music.commands.last(), kPlayEnd);
    // The twelfth tick both stops the end music and ends the program. The fake exit only counts,
    // so the screen can be ticked once more below.
    Run("endtick frmEnd");
    EXPECT_EQ(fakes().exit.calls, 1);
    EXPECT_EQ(fakes().music.commands.last(), QStringLiteral("stop wav/end.mid"));
    Run("endtick frmEnd");  // the end came once
    EXPECT_EQ(fakes().exit.calls, 1);
}

TEST_F(ShellTest, StartMusicStartsOncePerRun) {
    Open(ScreenId::frmFirst);
    // The flag is kept by the screen manager, not by the splash, which is why a second splash
    // finds it set and plays nothing.
    EXPECT_TRUE(screens().startMusicStarted);
    Run("splashclick");
    // A second splash in the same run (not a move the game makes) stays silent.
    Open(ScreenId::frmFirst);
    // The click on the splash stops nothing either, so the one play command is the whole list.
    EXPECT_EQ(fakes().music.commands, QStringList{kPlayStart});
}

TEST_F(ShellTest, MenuPanelsShowOnlyTheirOwnButtons) {
    RunAll({"open frmFirst", "splashclick"});
    auto* menu = qobject_cast<FrmBegin*>(Find(ScreenId::frmBegin));
    ASSERT_NE(menu, nullptr);
    // The steps build on each other: the menu as the splash leaves it, the single-player panel,
    // back, then the network panel. A changed order would click buttons that are not showing.
    const std::vector<std::pair<std::string, QStringList>> panels = {
        {"", {"Command14", "Command13", "Command7", "Command6"}},
        {"click frmBegin Command14", {"Command1", "Command2", "Command3"}},
        {"click frmBegin Command3", {"Command14", "Command13", "Command7", "Command6"}},
        {"click frmBegin Command13", {"Command8", "Command9", "Command10", "Command11", "Command12"}},
    };
    for (const auto& [step, buttons] : panels) {
        if (!step.empty()) Run(step);
        QStringList shown;
        // Starts at -1 so that a first button at y 0 would pass, and starts again for each panel.
        int lastTop = -1;
        // isVisibleTo asks whether a button would show if the menu did, so a button on a hidden
        // panel is left out even though it was not hidden itself.
        for (QAbstractButton* b : menu->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(menu)) shown << b->objectName();
        // Top to bottom in one column at the right edge.
        QStringList ordered;
        for (const QString& name : buttons) {
            QAbstractButton* b = menu->Button(name);
            ASSERT_NE(b, nullptr) << name.toStdString();
            // Positions are compared in the order of the table, so the lists above must name the
            // buttons from top to bottom.
            EXPECT_GT(b->y(), lastTop) << name.toStdString();
            EXPECT_GT(b->x(), menu->width() / 2) << name.toStdString();
            lastTop = b->y();
            ordered << name;
        }
        // findChildren follows the widget tree, not the screen, so both lists are sorted and
        // compared as sets. The loop above has already checked the order.
        shown.sort();
        ordered.sort();
        EXPECT_EQ(shown, ordered) << step;
    }
}

// Buttons are looked up by name across the panels, whether showing or not, so no panel has to be
// opened first.
TEST_F(ShellTest, MenuButtonsCarryTheirLabels) {
    RunAll({"open frmFirst", "splashclick"});
    auto* menu = qobject_cast<FrmBegin*>(Find(ScreenId::frmBegin));
    ASSERT_NE(menu, nullptr);
    const std::vector<std::pair<QString, QString>> labels = {
        {"Command14", "单人游戏"},    {"Command13", "网络游戏"},    {"Command7", "游戏帮助"},
        {"Command6", "退出游戏"},     {"Command1", "一架飞机模式"}, {"Command2", "两架飞机模式"},
        {"Command3", "返回上一级"},   {"Command8", "双人一架飞机"}, {"Command9", "双人两架飞机"},
        {"Command10", "三人一架飞机"}, {"Command11", "三人两架飞机"}, {"Command12", "返回上一级"},
    };
    for (const auto& [name, label] : labels) {
        QAbstractButton* b = menu->Button(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        EXPECT_EQ(b->text(), label);
        EXPECT_EQ(b->size(), QSize(128, 31)) << name.toStdString();
    }
    // The panels cover the same 800 by 600 area from the same corner, so they must be shown one at
    // a time.
    for (const char* panel : {"Picture1", "Picture2", "Picture3"}) {
        auto* w = Child(menu, QString::fromLatin1(panel));
        ASSERT_NE(w, nullptr) << panel;
        EXPECT_EQ(w->geometry(), QRect(0, 0, 800, 600)) << panel;
    }
}

TEST_F(ShellTest, EveryScreenIsMadeByItsOwnClassAndCentred) {
    // Must come before the first Open, so that the screens below are made by the real factories.
    RegisterScreens();  // the real games too
    const std::vector<std::pair<ScreenId, QString>> captions = {
        {ScreenId::frmBegin, "Kestrova"}, {ScreenId::frm77, "一架飞机对战"}, {ScreenId::form5, "两架飞机对战"},
        {ScreenId::Form6, "网络对战"},   {ScreenId::frmHelp, "帮助"},        {ScreenId::frmH77, "帮助"},
        {ScreenId::frmH99f5, "帮助"},   {ScreenId::frmH99net, "帮助"},
    };
    for (const auto& [id, caption] : captions) {
        QWidget* w = Open(id);
        ASSERT_NE(w, nullptr) << NameOf(id).toStdString();
        // The object name must equal the registered name: it shows that the id led to the right
        // class, which the caption cannot, as four screens are titled 帮助.
        EXPECT_EQ(w->objectName(), NameOf(id));
        EXPECT_EQ(w->windowTitle(), caption) << NameOf(id).toStdString();
        // Each screen is destroyed before the next opens, so that one cannot affect the other's
        // state or placement.
        screens().DestroyAll();
        FlushDeletes();
    }
    // These have no title bar to show a caption, so the missing frame and the position are checked
    // instead.
    for (ScreenId id : {ScreenId::frmFirst, ScreenId::frmNoStart, ScreenId::frmEnd}) {
        QWidget* w = Open(id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), NameOf(id));
        EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint) << NameOf(id).toStdString();
        // The whole display counts, including the part a task bar takes. Both halves are rounded
        // down separately: the notice, 332 by 232, on a 1920 by 1080 display stands at 960 - 166 =
        // 794 and 540 - 116 = 424.
        const QRect display = w->screen()->geometry();
        EXPECT_EQ(w->x(), display.width() / 2 - w->width() / 2) << NameOf(id).toStdString();
        EXPECT_EQ(w->y(), display.height() / 2 - w->height() / 2) << NameOf(id).toStdString();
        screens().DestroyAll();
        FlushDeletes();
    }
}

}  // namespace
}  // namespace kestrova::gui

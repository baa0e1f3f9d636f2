/*
 * Checks at two levels that a missing display is noticed at startup. The first table calls
 * DisplayAvailable directly, with a map standing in for the environment, so no process or real
 * display is involved. The second starts the built program with its display variables under
 * control, then compares its exit code and both output streams with what NoDisplayMessage() gives.
 * Each table feeds a parameterized test, so a new situation is a new row.
 */
#include "app/DisplayCheck.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace kestrova::app {
namespace {

struct DisplayCase {
    const char* name;
    // A name left out of the map counts as unset, which differs from a name set to an empty
    // string; the table has both.
    std::map<std::string, std::string> env;
    std::string platformArgument;
    bool available;
};

// The platform asked for decides which variable matters: xcb is refused even with a Wayland socket
// named, and in "xcb;offscreen" the first entry settles it. Text after a colon, as in
// "offscreen:fontengine=freetype", does not change the platform. A platform argument outranks
// QT_QPA_PLATFORM.
const DisplayCase kDisplayCases[] = {
    {"NothingSet", {}, "", false},
    {"EmptyDisplay", {{"DISPLAY", ""}}, "", false},
    {"X11Display", {{"DISPLAY", ":0"}}, "", true},
    {"WaylandDisplay", {{"WAYLAND_DISPLAY", "wayland-0"}}, "", true},
    {"OffscreenNeedsNoDisplay", {{"QT_QPA_PLATFORM", "offscreen"}}, "", true},
    {"OffscreenWithOptions", {{"QT_QPA_PLATFORM", "offscreen:fontengine=freetype"}}, "", true},
    {"XcbAskedWithoutDisplay", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, "", false},
    {"XcbFirstInAList", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, "", false},
    {"WaylandAskedWithItsSocket", {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-1"}}, "", true},
    {"WaylandAskedWithNothing", {{"QT_QPA_PLATFORM", "wayland"}}, "", false},
    {"ArgumentWinsOverVariable", {{"QT_QPA_PLATFORM", "offscreen"}}, "xcb", false},
    {"ArgumentOffscreen", {}, "offscreen", true},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DisplayCase.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class DisplayAvailableTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayAvailableTest, FollowsThePlatformQtWouldUse) {
    const DisplayCase& c = GetParam();
    // Answers like getenv: null for an unset name, otherwise a pointer into the case's own map,
    // which outlives the call.
    auto env = [&c](const char* name) -> const char* {
        auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DisplayAvailable(env, c.platformArgument), c.available);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Startup, DisplayAvailableTest, ::testing::ValuesIn(kDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The real program, started with no display reachable.
struct StartCase {
    const char* name;
    std::map<QString, QString> env;
    QStringList arguments;
};

const StartCase kStartCases[] = {
    {"NoDisplayVariables", {}, {}},
    {"EmptyDisplay", {{"DISPLAY", ""}}, {}},
    {"X11AskedWithoutDisplay", {{"QT_QPA_PLATFORM", "xcb"}}, {}},
    {"X11AskedOnTheCommandLine", {{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform", "xcb"}},
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class NoDisplayStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(NoDisplayStartTest, PrintsOneLineAndExitsWithOne) {
    const StartCase& c = GetParam();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is inherited, but these three are removed so that the desktop
    // running the tests cannot supply a display. The removal comes before the case's own values go
    // in, or it would wipe them out.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : c.env) env.insert(name, value);

    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(KESTROVA_GAME), c.arguments);
    ASSERT_TRUE(game.waitForStarted(10000));
    // A false result here means that the program is still running after 20 seconds. It is killed
    // and waited for before FAIL, which returns from the test at once.
    if (!game.waitForFinished(20000)) {
        game.kill();
        game.waitForFinished(5000);
        FAIL() << "the game kept running with no display";
    }
    // The exit code means something only after a normal exit, so a crash is told apart first.
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 1);
    // The whole stream is compared, so one extra line from the toolkit also fails the test.
    EXPECT_EQ(game.readAllStandardError().toStdString(), NoDisplayMessage() + "\n");
    EXPECT_EQ(game.readAllStandardOutput().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Startup, NoDisplayStartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrova::app

// --help, --version and --port, read before any application object exists.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace kestrova::app {
namespace {

// Puts a program path in front, as a real argument list has one, so the cases name only what
// follows it.
QStringList Args(std::initializer_list<const char*> rest) {
    QStringList args{QStringLiteral("/usr/bin/kestrova")};
    for (const char* a : rest) args << QString::fromUtf8(a);
    return args;
}

TEST(CommandLineTest, PortChoosesTheListeningPort) {
    // An initializer_list does not own its elements. Initializing the array below in place keeps
    // each case's strings alive as long as the array itself; a Case copied into a container that
    // outlives it would be left pointing at nothing.
    struct Case {
        std::initializer_list<const char*> args;
        quint16 port;
    };
    // Without the option the port is 2000. 1 and 65535 are the ends of the range, "01000" is read
    // as decimal 1000 and not as octal 512, and the last of two --port options wins. -platform
    // with its value, and -reverse, must pass without an error or a change to the port.
    const Case cases[] = {
        {{}, 2000},
        {{"--port", "2001"}, 2001},
        {{"--port=65535"}, 65535},
        {{"--port", "1"}, 1},
        {{"--port", "01000"}, 1000},
        {{"--port", "3000", "--port", "3001"}, 3001},
        {{"-platform", "offscreen", "--port", "4000"}, 4000},
        {{"-reverse"}, 2000},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(Args(c.args));
        const QString shown = Args(c.args).join(QLatin1Char(' '));
        EXPECT_TRUE(line.run) << qPrintable(shown) << ": " << qPrintable(line.err);
        EXPECT_EQ(line.options.listenPort, c.port) << qPrintable(shown);
        EXPECT_TRUE(line.out.isEmpty() && line.err.isEmpty()) << qPrintable(shown);
    }
}

TEST(CommandLineTest, AnUnusableCommandLineIsOneLineOnStderrAndStatusTwo) {
    // 0 and 65536 lie just outside the range, and 999999 would wrap to 16959 if it were cut down
    // to 16 bits. "+5" and " 5" are here because a lenient parser such as strtol would take them.
    // "--port=" has an empty value, while "--port" has none at all.
    const std::initializer_list<const char*> cases[] = {
        {"--port", "0"}, {"--port", "65536"}, {"--port", "abc"}, {"--port", "-5"}, {"--port", "+5"},
        {"--port", " 5"}, {"--port", "20 00"}, {"--port", "999999"}, {"--port="}, {"--port"},
        {"--bogus"},     {"stray"},
    };
    for (const auto& args : cases) {
        const CommandLine line = ParseCommandLine(Args(args));
        const QString shown = Args(args).join(QLatin1Char(' '));
        EXPECT_FALSE(line.run) << qPrintable(shown);
        EXPECT_EQ(line.exitStatus, 2) << qPrintable(shown);
        EXPECT_TRUE(line.out.isEmpty()) << qPrintable(shown);
        EXPECT_TRUE(line.err.startsWith(QStringLiteral("kestrova: "))) << qPrintable(line.err);
        // A newline at the end and a count of one together mean a single finished line: two lines,
        // or a line left open, both fail.
        EXPECT_TRUE(line.err.endsWith(QLatin1Char('\n')) && line.err.count(QLatin1Char('\n')) == 1)
            << qPrintable(line.err);
    }
    EXPECT_TRUE(ParseCommandLine(Args({"--port", "abc"})).err.contains(QStringLiteral("'abc'")));
}

TEST(CommandLineTest, HelpAndVersionAnswerOnStdoutAndLeave) {
    const CommandLine version = ParseCommandLine(Args({"--version"}));
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, QStringLiteral("Kestrova %1\n").arg(ProgramVersion()));
    EXPECT_EQ(ParseCommandLine(Args({"-v"})).out, version.out);
    // An empty version would still pass the comparison above, since both sides would read
    // "Kestrova " and a newline.
    EXPECT_FALSE(ProgramVersion().isEmpty());

    for (const char* option : {"--help", "-h"}) {
        const CommandLine help = ParseCommandLine(Args({option}));
        EXPECT_FALSE(help.run);
        EXPECT_EQ(help.exitStatus, 0);
        EXPECT_TRUE(help.err.isEmpty());
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: kestrova [options]"))) << qPrintable(help.out);
        for (const char* listed : {"--port <port>", "--version", "--help"})
            EXPECT_TRUE(help.out.contains(QLatin1String(listed))) << listed;
        EXPECT_FALSE(help.out.contains(QStringLiteral("platform"))) << "the toolkit's options stay out of it";
    }
}

}  // namespace
}  // namespace kestrova::app

/*
 * Turns the program's arguments into a CommandLine that says whether to run, on which port, what
 * to print and which status to leave with. ReadCommandLine decodes argv, passes the list to
 * ParseCommandLine and prints the text that comes back. ParseCommandLine writes to no stream
 * itself; it checks for bad arguments, help, version and the port in that order, and the first
 * that applies decides the result.
 */
#include "CommandLine.h"

#include "kestrova/BuildInfo.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace kestrova::app {

namespace {

// The toolkit's options that take a value; QApplication reads them from argv.
constexpr const char* kToolkitValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "display", "qwindowgeometry",
    "qwindowtitle", "qwindowicon", "style", "stylesheet", "session", "qmljsdebugger",
};
constexpr const char* kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// A whole number 1..65535 in plain decimal digits, nothing else.
bool ParsePort(const QString& text, quint16& port) {
    // The length limit keeps toUInt from overflowing, as five digits reach 99999 at most. port is
    // written only on success, so a refused text leaves the caller's value alone.
    if (text.isEmpty() || text.size() > 5) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const uint value = text.toUInt();
    // Catches what the digit test lets through: 0 and 65536 are refused here, while 00080 passes
    // as 80.
    if (value < 1 || value > 65535) return false;
    port = static_cast<quint16>(value);
    return true;
}

}  // namespace

QString ProgramVersion() { return QStringLiteral(KESTROVA_VERSION); }

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    const QString name = arguments.isEmpty() ? QStringLiteral("kestrova") : QFileInfo(arguments.first()).fileName();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kestrova: aircraft battle on a grid, against the computer or a "
                                                    "player on another computer."));
    // "-platform offscreen" is one option, as QApplication reads it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and leave."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and leave."));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Listen on <port> for the network game (1 to 65535, default 2000)."),
                                  QStringLiteral("port"), QStringLiteral("2000"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(port);
    // parse() fails on an option it was not told of, so the toolkit's are declared here; their
    // values are never read.
    for (const char* option : kToolkitValueOptions) {
        QCommandLineOption o(QString::fromLatin1(option), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* option : kToolkitFlags) {
        QCommandLineOption o(QString::fromLatin1(option));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    auto fail = [&](const QString& why) {
        result.run = false;
        result.exitStatus = 2;
        result.err = QStringLiteral("%1: %2\n").arg(name, why);
        return result;
    };
    // parse() reports a bad option by returning false, where process() would end the program
    // itself. It comes before the help check, so --help beside an unknown option still gives
    // status 2.
    if (!parser.parse(arguments)) return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    // Help wins when --version is given too, and neither looks at the port: --help --port 0 prints
    // the help.
    if (parser.isSet(help)) {
        result.run = false;
        // The parser names the program only when an application object exists.
        result.out = parser.helpText().replace(QStringLiteral("<executable_name>"), name);
        return result;
    }
    if (parser.isSet(version)) {
        result.run = false;
        result.out = QStringLiteral("Kestrova %1\n").arg(ProgramVersion());
        return result;
    }
    // values() yields the default 2000 when --port is absent, so that passes through ParsePort
    // too. Of repeated ports only the last counts: --port 0 --port 3000 gives 3000.
    const QStringList ports = parser.values(port);
    if (!ports.isEmpty() && !ParsePort(ports.last(), result.options.listenPort))
        return fail(QStringLiteral("--port wants a whole number from 1 to 65535, not '%1'").arg(ports.last()));
    return result;
}

CommandLine ReadCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine result = ParseCommandLine(arguments);
    if (!result.out.isEmpty()) std::fputs(result.out.toLocal8Bit().constData(), stdout);
    if (!result.err.isEmpty()) std::fputs(result.err.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
    return result;
}

}  // namespace kestrova::app

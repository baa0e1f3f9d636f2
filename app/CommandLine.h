#pragma once
// The command line: --help, --version and --port N. It is read before the
// window toolkit starts, so --help and --version work without a display.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kestrova::app {

// What a run takes from its command line.
struct StartOptions {
    quint16 listenPort = 2000;  // the port this copy listens on for the network game
};

struct CommandLine {
    bool run = true;       // false: leave at once with exitStatus
    int exitStatus = 0;    // 0 after --help and --version, 2 on a bad command line
    QString out;           // for stdout (help, version)
    QString err;           // for stderr: one line saying what is wrong
    StartOptions options;
};

// The version this program was built as ("0.9.0").
QString ProgramVersion();

// arguments as main() received them, the program's name first. The toolkit's
// own options (-platform, -style, ...) are let through for QApplication.
CommandLine ParseCommandLine(const QStringList& arguments);

// Parses argv and writes out and err; main() leaves with exitStatus when run
// is false.
CommandLine ReadCommandLine(int argc, char** argv);

}  // namespace kestrova::app

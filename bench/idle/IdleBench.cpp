// bench_idle [seconds]: what the game costs while nothing happens, beside a
// bare Qt window in the same process. Over each window (10 s by default) it
// reads the process's CPU time and every thread's context switches (each a
// wakeup) from /proc, for: the bare window; the menu while the start music
// plays; the menu after the music has ended; and each game screen. Run it on
// a display (a desktop or xvfb-run); it opens the real screens with the real
// music player.
#include "platform/FluidSynthMusic.h"
#include "platform/Services.h"
#include "app/App.h"
#include "gui/screens/Screens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

struct Reading {
    double cpuSeconds = 0;
    long long switches = 0;
    int threads = 0;
};

Reading Read() {
    Reading r;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    r.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    r.threads = tasks.size();
    for (const QString& task : tasks) {
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                r.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return r;
}

// Lets the event loop run for ms milliseconds.
void Run(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() holds, checking every 100 ms, for at most ms.
bool RunUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        Run(100);
    }
    return true;
}

void Measure(const char* what, int seconds) {
    Run(500);  // let the last change settle
    const Reading a = Read();
    Run(seconds * 1000);
    const Reading b = Read();
    std::printf("%-34s %8.2f %12.1f %8d\n", what, 100.0 * (b.cpuSeconds - a.cpuSeconds) / seconds,
                double(b.switches - a.switches) / seconds, b.threads);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    QApplication::setQuitOnLastWindowClosed(false);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::printf("%-34s %8s %12s %8s\n", "idle over the window", "CPU %", "wakeups/s", "threads");

    {
        QWidget bare;
        bare.resize(484, 363);
        bare.show();
        Measure("floor: bare Qt window", seconds);
    }

    using namespace kestrova;
    using namespace kestrova::app;
    using namespace kestrova::gui;
    using namespace kestrova::platform;
    InstallRealServices();
    RegisterScreens();
    Screens& screens = Screens::Instance();
    screens.OpenOrShow(ScreenId::frmFirst);
    if (!RunUntil([&] { return screens.IsShown(ScreenId::frmBegin); }, 30000)) {
        std::fprintf(stderr, "the menu never came\n");
        return 1;
    }
    auto* music = dynamic_cast<FluidSynthMusic*>(Platform().music);
    const bool playing = music && RunUntil([&] { return !music->Driver().isEmpty(); }, 10000);
    if (playing) Measure("game: menu, start music playing", seconds);
    else std::printf("%-34s %s\n", "game: menu, start music playing", "(no music: no SoundFont or device)");
    if (music && !RunUntil([&] { return music->Driver().isEmpty(); }, 120000)) {
        std::fprintf(stderr, "the start music never ended\n");
        return 1;
    }
    Measure("game: menu after the music", seconds);
    const struct {
        ScreenId id;
        const char* name;
    } games[] = {{ScreenId::frm77, "game: frm77 (7x7)"}, {ScreenId::form5, "game: form5 (9x9)"},
                 {ScreenId::Form6, "game: Form6 (network)"}};
    for (const auto& g : games) {
        screens.OpenOrShow(g.id);
        Measure(g.name, seconds);
        screens.Hide(g.id);
    }
    std::fflush(stdout);
    std::_Exit(0);  // as the game leaves: no close steps
}

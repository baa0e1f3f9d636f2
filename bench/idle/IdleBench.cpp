// bench_idle [seconds]: what the game costs while nothing happens, beside a
// bare Qt window in the same process. Over each window (10 s by default) it
// reads the process's CPU time and context switches (each a wakeup) of all
// its threads, those that ended too, the threads at the start and end of the window (the
// larger shown), and at its end the resident and the private (dirty) memory.
// The windows: the bare window; the menu while the start music plays; the
// menu after the music has ended; each game screen; and the 9 x 9 screen while
// a head-hit cue sounds and the driver stays open after it. Run it on a
// display (a desktop or xvfb-run); it opens the real screens with the real
// music player, on whatever sound device PULSE_SERVER and ALSA give it.
#include "platform/FluidSynthMusic.h"
#include "platform/Services.h"
#include "platform/SoundFontPath.h"
#include "app/App.h"
#include "gui/screens/Screens.h"
#include "gui/widgets/Sound.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

struct Reading {
    double cpuSeconds = 0;
    long long switches = 0;
    int threads = 0;
    double rssMb = 0;
    double privateMb = 0;
};

// A field of /proc/self/smaps_rollup in MB.
double RollupMb(const QByteArray& rollup, const QByteArray& field) {
    for (const QByteArray& line : rollup.split('\n'))
        if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

Reading Read() {
    Reading r;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);  // every thread, those that have ended too
    r.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.switches = usage.ru_nvcsw + usage.ru_nivcsw;
    r.threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (rollup.open(QIODevice::ReadOnly)) {
        const QByteArray text = rollup.readAll();
        r.rssMb = RollupMb(text, "Rss");
        r.privateMb = RollupMb(text, "Private_Dirty");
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

void Row(const char* what, const Reading& a, const Reading& b, double seconds) {
    std::printf("%-40s %8.2f %10.1f %8d %8.1f %8.1f\n", what, 100.0 * (b.cpuSeconds - a.cpuSeconds) / seconds,
                double(b.switches - a.switches) / seconds, std::max(a.threads, b.threads), b.rssMb, b.privateMb);
    std::fflush(stdout);
}

void Measure(const char* what, double seconds, int settleMs = 500) {
    Run(settleMs);  // let the last change settle
    const Reading a = Read();
    Run(static_cast<int>(seconds * 1000));
    Row(what, a, Read(), seconds);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    QApplication::setQuitOnLastWindowClosed(false);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const QString font = kestrova::platform::ChooseSoundFont();
    std::printf("SoundFont: %s (%.1f MB)\n", font.isEmpty() ? "none" : qPrintable(font),
                QFileInfo(font).size() / 1048576.0);
    std::printf("%-40s %8s %10s %8s %8s %8s\n", "over the window", "CPU %", "wakeups/s", "threads", "RSS MB",
                "priv. MB");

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
    if (!music) return 1;
    // The start music was asked for on the splash; a device plays it, none skips it.
    RunUntil([&] { return !music->Driver().isEmpty(); }, 3000);
    const QByteArray driver = music->Driver().toLatin1();
    const QByteArray playing = "game: menu, start music, " + (driver.isEmpty() ? QByteArray("no device") : driver);
    Measure(playing.constData(), seconds, 0);
    if (!RunUntil([&] { return music->Driver().isEmpty(); }, 120000)) {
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
    // A cue: its second of sound and the driver's linger after it, in one
    // window of 5 s, with the threads counted once while it sounds.
    screens.OpenOrShow(ScreenId::form5);
    Run(1500);  // the screen's picture work is over
    const Reading before = Read();
    PlayHeadHitSound();
    Run(300);
    Reading sounding = Read();
    const bool sounded = !music->Driver().isEmpty();
    Run(4700);
    Reading after = Read();
    after.threads = std::max(after.threads, sounding.threads);
    Row(sounded ? "game: form5, a head-hit cue, 5 s" : "game: form5, a head-hit cue, no device", before, after, 5.0);
    std::_Exit(0);  // as the game leaves: no close steps
}

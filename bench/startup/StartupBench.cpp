// bench_startup [runs]: starts the game and the bare window in turn (10 times
// each by default) and times each from the start of the process to the moment
// the middle of the display turns the splash's orange, with the CPU time the
// process had used by then. Prints the median and the best of each, and the
// game's median over the floor's. Run it on a display with nothing orange in
// its middle (a desktop or xvfb-run); the game runs from its own folder.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool MiddleIsOrange(QScreen* screen) {
    const QPoint middle = screen->geometry().center();
    const QImage pixel = screen->grabWindow(0, middle.x(), middle.y(), 1, 1).toImage();
    if (pixel.isNull()) return false;
    const QColor c = pixel.pixelColor(0, 0);
    return c.red() == 255 && c.green() == 128 && c.blue() == 0;
}

// CPU time of every thread of a process, from the scheduler's own count.
double CpuMilliseconds(qint64 pid) {
    double ns = 0;
    const QString base = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(base + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly)) ns += f.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

struct Run {
    double wallMs;
    double cpuMs;
};

// One start; false when nothing orange showed within 20 s.
bool TimeOne(const QString& program, QScreen* screen, Run& out) {
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted(5000)) return false;
    bool seen = false;
    while (clock.elapsed() < 20000) {
        if (MiddleIsOrange(screen)) {
            out.wallMs = clock.nsecsElapsed() / 1e6;
            out.cpuMs = CpuMilliseconds(process.processId());
            seen = true;
            break;
        }
    }
    process.kill();
    process.waitForFinished(5000);
    // Wait for the window to leave the display before the next start.
    QElapsedTimer gone;
    gone.start();
    while (MiddleIsOrange(screen) && gone.elapsed() < 5000) QThread::msleep(5);
    QThread::msleep(200);
    return seen;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (MiddleIsOrange(screen)) {
        std::fprintf(stderr, "the middle of the display is already orange\n");
        return 1;
    }
    const QString dir = QCoreApplication::applicationDirPath();
    const QString programs[2] = {dir + QStringLiteral("/kestrova"), dir + QStringLiteral("/bench_bare_window")};
    std::vector<double> wall[2], cpu[2];
    for (int i = 0; i < runs; ++i)
        for (int p = 0; p < 2; ++p) {
            Run r{};
            if (!TimeOne(programs[p], screen, r)) {
                std::fprintf(stderr, "%s showed no splash\n", qPrintable(programs[p]));
                return 1;
            }
            wall[p].push_back(r.wallMs);
            cpu[p].push_back(r.cpuMs);
        }
    std::printf("%-28s %12s %10s %12s %10s\n", "start to first splash paint", "wall median", "wall best",
                "CPU median", "CPU best");
    const char* names[2] = {"game: kestrova", "floor: bare Qt window"};
    for (int p = 0; p < 2; ++p)
        std::printf("%-28s %9.1f ms %7.1f ms %9.1f ms %7.1f ms\n", names[p], Median(wall[p]),
                    *std::min_element(wall[p].begin(), wall[p].end()), Median(cpu[p]),
                    *std::min_element(cpu[p].begin(), cpu[p].end()));
    std::printf("%-28s %9.2f x %20.2f x\n", "game / floor", Median(wall[0]) / Median(wall[1]),
                Median(cpu[0]) / Median(cpu[1]));
    return 0;
}

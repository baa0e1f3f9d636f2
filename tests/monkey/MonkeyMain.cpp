// kestrova_monkey SEED STEPS [--real-sound]: the seeded monkey over the real
// program. Exit 0 when every event kept the invariants; otherwise prints the
// first failing event with the seed to replay it, and exits 1.
#include "Monkey.h"

#include <QApplication>
#include <QFont>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

void SayWhere() {
    const char* event = kestrova::gui::Monkey::CurrentEvent();
    const char lead[] = "monkey: died during ";
    (void)!::write(STDERR_FILENO, lead, sizeof lead - 1);
    (void)!::write(STDERR_FILENO, event, std::strlen(event));
    (void)!::write(STDERR_FILENO, "\n", 1);
}

void OnFatalSignal(int signal) {
    SayWhere();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

bool offscreen = false;

void OnMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The offscreen platform's own limits ("does not support raise()"); a display has none of them.
    if (offscreen && message.startsWith(QLatin1String("This plugin does not support"))) return;
    // On X, a window shown again before the server has told Qt it was hidden:
    // the monkey's next event can come sooner than that round trip, a player's cannot.
    if (!offscreen && message.contains(QLatin1String("setNetWmStateOnUnmappedWindow() called on mapped window"))) return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) kestrova::gui::Monkey::NoteMessage(message);
}

bool Number(const char* text, unsigned long long& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return *text && end && !*end;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long seed = 0, steps = 0;
    bool realSound = false;
    if (argc >= 4 && std::strcmp(argv[3], "--real-sound") == 0) realSound = true;
    if (argc < 3 || argc > 4 || (argc == 4 && !realSound) || !Number(argv[1], seed) || !Number(argv[2], steps)) {
        std::fprintf(stderr, "usage: kestrova_monkey SEED STEPS [--real-sound]\n");
        return 2;
    }
    // KESTROVA_TEST_PLATFORM picks the display for the run; offscreen otherwise.
    if (const char* platform = std::getenv("KESTROVA_TEST_PLATFORM")) setenv("QT_QPA_PLATFORM", platform, 1);
    else if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

    offscreen = std::strncmp(std::getenv("QT_QPA_PLATFORM"), "offscreen", 9) == 0;
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(s, OnFatalSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SayWhere);
    qInstallMessageHandler(OnMessage);

    // As the game sets itself up.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    QFont face;
    face.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
    face.setPointSize(10);
    QApplication::setFont(face);
    QApplication::setQuitOnLastWindowClosed(false);

    kestrova::gui::MonkeyResult result;
    {
        kestrova::gui::Monkey monkey(seed, realSound);
        result = monkey.Run(static_cast<long>(steps));
    }
    if (!result.ok) {
        std::fprintf(stderr,
                     "monkey: seed %llu failed at event %ld of %llu: %s\n"
                     "  event %ld: %s\n"
                     "  replay: tools/monkey.sh %llu %ld\n",
                     seed, result.failingEvent, steps, result.problem.toUtf8().constData(), result.failingEvent,
                     result.event.toUtf8().constData(), seed, result.failingEvent);
        return 1;
    }
    std::printf("monkey: seed %llu: %llu events over %ld program starts, every invariant held\n", seed, steps,
                result.runs);
    return 0;
}

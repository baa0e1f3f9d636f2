// Another copy of the game for the sandbox tests, on another host's bus:
// netio_finder_probe NAME PORT announces NAME on PORT and writes one line
// for each peer its finder reports as it appears, changes or leaves. "stop" on standard input stops
// announcing; the end of the input (or two minutes) ends it.
#include "netio/AvahiPeerFinder.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdio>

using kestrova::netio::AvahiPeerFinder;
using kestrova::netio::FoundPeer;
using kestrova::netio::PeerFinder;

namespace {

void Say(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: netio_finder_probe NAME PORT\n", stderr);
        return 2;
    }
    AvahiPeerFinder finder(QString::fromUtf8(argv[1]));
    finder.StartAnnouncing(static_cast<quint16>(QByteArray(argv[2]).toUInt()));
    const auto report = [](const FoundPeer& p) {
        Say(QStringLiteral("peer %1 %2 %3").arg(p.version).arg(p.AddressText(), p.name));
    };
    QObject::connect(&finder, &PeerFinder::PeerAppeared, report);
    QObject::connect(&finder, &PeerFinder::PeerChanged, report);
    QObject::connect(&finder, &PeerFinder::PeerLeft, [](quint64 id) { Say(QStringLiteral("left %1").arg(id)); });

    QString announced;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (finder.AnnouncedName() == announced) return;
        announced = finder.AnnouncedName();
        Say(announced.isEmpty() ? QStringLiteral("unannounced") : QStringLiteral("announced ") + announced);
    });
    watch.start(50);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            app.quit();
            return;
        }
        pending.append(buffer, static_cast<int>(n));
        if (pending.contains("stop\n")) finder.StopAnnouncing();
        pending = pending.mid(pending.lastIndexOf('\n') + 1);
    });
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    return app.exec();
}

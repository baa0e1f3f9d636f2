/*
 * Builds two closed network namespaces joined by a veth pair and runs a private D-Bus and
 * avahi-daemon for each side. The constructor checks for root and the tools, then makes the
 * directory and the network; what rules the sandbox out goes to unavailable_, what breaks on the
 * way to problem_. Short commands run to their end through Do, while Start leaves long-running
 * ones in processes_. A side's bus has to be started before its daemon, which connects to it. The
 * destructor stops the processes first, then removes namespaces and directory.
 */
#include "AvahiSandbox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

namespace kestrova::netio {

namespace {

constexpr int kCommandMs = 10000;
constexpr int kStartMs = 10000;

// The process id keeps test programs running at the same time apart. Process 1234 gets
// kestrova-finder-1234 in the temporary directory, and its namespaces are kestrova-finder-1234-a
// and -b.
QString Dir() { return QDir::tempPath() + QStringLiteral("/kestrova-finder-%1").arg(getpid()); }
QString Letter(AvahiSandbox::Side side) { return side == AvahiSandbox::A ? QStringLiteral("a") : QStringLiteral("b"); }
QString Namespace(AvahiSandbox::Side side) {
    return QStringLiteral("kestrova-finder-%1-%2").arg(getpid()).arg(Letter(side));
}
// Interface names have at most 15 bytes.
QString Link(AvahiSandbox::Side side) { return QStringLiteral("kf%1%2").arg(getpid() % 1000000).arg(Letter(side)); }
// The bus configuration, BusAddress and the wait in StartBus all take the socket's path from here,
// so they cannot disagree.
QString BusPath(AvahiSandbox::Side side) { return Dir() + QStringLiteral("/bus-") + Letter(side); }

// Every name owned and every message allowed: only this test's programs are on it.
QString BusConfig(const QString& socket) {
    return QStringLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <listen>unix:path=%1</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n"
               "    <allow user=\"*\"/>\n"
               "    <allow own=\"*\"/>\n"
               "    <allow send_destination=\"*\"/>\n"
               "    <allow receive_sender=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n")
        .arg(socket);
}

// One interface, no workstation or host information, no wide area, no reflector.
QString DaemonConfig(AvahiSandbox::Side side) {
    // The host name is fixed so that tests can predict the .local name a peer is seen under.
    // allow-interfaces holds the daemon to its end of the veth pair.
    return QStringLiteral(
               "[server]\n"
               "host-name=%1\n"
               "domain-name=local\n"
               "use-ipv4=yes\n"
               "use-ipv6=yes\n"
               "allow-interfaces=%2\n"
               "enable-dbus=yes\n"
               "[wide-area]\n"
               "enable-wide-area=no\n"
               "[publish]\n"
               "publish-workstation=no\n"
               "publish-hinfo=no\n"
               "publish-domain=no\n"
               "[reflector]\n"
               "enable-reflector=no\n")
        .arg(AvahiSandbox::HostName(side), Link(side));
}

// The file is closed, and so flushed, when f goes out of scope, before the caller starts the
// daemon that reads it.
bool WriteFile(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

}  // namespace

QString AvahiSandbox::BusAddress(Side side) { return QStringLiteral("unix:path=") + BusPath(side); }
QHostAddress AvahiSandbox::Address(Side side) {
    // Both addresses are from the IPv4 link-local range and share the /24 that MakeNetwork gives
    // them, so the two sides reach each other without a route being added.
    return QHostAddress(side == A ? QStringLiteral("169.254.77.1") : QStringLiteral("169.254.77.2"));
}
QString AvahiSandbox::HostName(Side side) { return QStringLiteral("kestrova-sandbox-") + Letter(side); }

QString AvahiSandbox::Tool(const QString& name) {
    QString found = QStandardPaths::findExecutable(name);
    // The daemons and ip often live in sbin directories that are missing from PATH, so these are
    // tried when the first search finds nothing.
    if (found.isEmpty()) found = QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
    return found;
}

AvahiSandbox::AvahiSandbox() : dir_(Dir()) {
    // Tested before anything is created, so a run without root leaves no namespace to clean up.
    if (geteuid() != 0) {
        unavailable_ = QStringLiteral("network namespaces need root; run as root to test against avahi-daemon");
        return;
    }
    const std::pair<const char*, const char*> tools[] = {
        {"ip", "iproute2"},           {"setpriv", "util-linux"},        {"dbus-daemon", "dbus-daemon"},
        {"avahi-daemon", "avahi-daemon"}, {"avahi-publish", "avahi-utils"}, {"sh", "dash"},
    };
    for (const auto& [tool, package] : tools)
        if (Tool(tool).isEmpty()) {
            unavailable_ = QStringLiteral("%1 is not installed (Debian package %2)").arg(tool, package);
            return;
        }
    QDir().mkpath(dir_);
    MakeNetwork();
}

AvahiSandbox::~AvahiSandbox() {
    // Last started, first stopped, so a daemon goes before the bus it is connected to. Processes
    // that StopDaemon has already ended are still in the list, and Stop passes over them.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) Stop(it->get());
    // Only namespaces this object really added are deleted. The processes must be gone by then,
    // since a process inside keeps a namespace alive after its name is removed. The veth pair
    // disappears with its namespaces.
    for (Side side : {A, B})
        if (namespaces_[side]) Do({Tool("ip"), "netns", "del", Namespace(side)});
    QDir(dir_).removeRecursively();
}

// Runs a command to its end and is true only for a normal exit with code 0. A caller that passes
// output deals with the failure itself; without output the failure goes to problem_, where the
// first one is kept because later ones often follow from it.
bool AvahiSandbox::Do(const QStringList& command, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    const bool done = p.waitForFinished(kCommandMs);
    if (!done) p.kill(), p.waitForFinished(kCommandMs);
    const QString said = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (output) *output = said;
    const bool ok = done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && problem_.isEmpty() && !output) problem_ = command.join(u' ') + QStringLiteral(": ") + said;
    return ok;
}

void AvahiSandbox::MakeNetwork() {
    const QString ip = Tool("ip");
    for (Side side : {A, B}) {
        QString said;
        // Taking the output keeps this failure out of problem_: a machine that forbids namespaces
        // should skip the tests, not fail them.
        if (!Do({ip, "netns", "add", Namespace(side)}, &said)) {
            unavailable_ = QStringLiteral("cannot make a network namespace here: ") + said;
            return;
        }
        // Noted at once, because the next step may return early and the destructor must still
        // delete the namespace.
        namespaces_[side] = true;
        // ip -n enters the namespace with a mount namespace of its own, which
        // a root that is no mount point (a plain chroot) does not allow.
        if (!Do({ip, "-n", Namespace(side), "link", "set", "lo", "up"}, &said)) {
            unavailable_ = QStringLiteral("cannot enter a network namespace here: ") + said;
            return;
        }
        // No duplicate address detection: the IPv6 link-local address is usable at once.
        Do({ip, "netns", "exec", Namespace(side), "sh", "-c",
            "for f in all default; do echo 0 >/proc/sys/net/ipv6/conf/$f/accept_dad; done 2>/dev/null; true"});
    }
    // Both ends are created directly inside their namespaces, so the link does not pass through
    // the machine's own network.
    Do({ip, "link", "add", Link(A), "netns", Namespace(A), "type", "veth", "peer", "name", Link(B), "netns",
        Namespace(B)});
    for (Side side : {A, B}) {
        Do({ip, "-n", Namespace(side), "addr", "add", Address(side).toString() + "/24", "dev", Link(side)});
        Do({ip, "-n", Namespace(side), "link", "set", Link(side), "up"});
    }
    // Skipped after an earlier failure, so that its message is not replaced by one that merely
    // follows from it.
    for (Side side : {A, B})
        if (problem_.isEmpty()) CheckIsolated(side);
}

// Nothing leads out: no default route, no interface but loopback and our end of the link.
bool AvahiSandbox::CheckIsolated(Side side) {
    const QString ip = Tool("ip");
    QString v4, v6, links;
    if (!Do({ip, "-n", Namespace(side), "-4", "route", "show", "default"}, &v4) ||
        !Do({ip, "-n", Namespace(side), "-6", "route", "show", "default"}, &v6) ||
        !Do({ip, "-n", Namespace(side), "-o", "link", "show"}, &links)) {
        problem_ = QStringLiteral("cannot read the routes of ") + Namespace(side);
        return false;
    }
    // From a line such as "2: kf1234a@if2: <...>" the second field is taken, trimmed and cut at
    // the @, which leaves kf1234a. Both lists are sorted, so the order in which ip prints the
    // links does not matter.
    QStringList names;
    // One "index: name@peer: ..." line a link; ip may also warn in between
    // (for instance of a peer namespace it cannot name yet).
    for (const QString& line : links.split(u'\n', Qt::SkipEmptyParts))
        if (line.front().isDigit()) names << line.section(u':', 1, 1).trimmed().section(u'@', 0, 0);
    names.sort();
    QStringList wanted{Link(side), "lo"};
    wanted.sort();
    if (!v4.isEmpty() || !v6.isEmpty() || names != wanted) {
        problem_ = QStringLiteral("namespace %1 is not closed: routes '%2' '%3', links %4")
                       .arg(Namespace(side), v4, v6, names.join(u' '));
        return false;
    }
    return true;
}

// Only the bus address follows the side here. A command that must also live in the side's network
// has to enter the namespace itself, as StartDaemon does with ip netns exec.
QProcess* AvahiSandbox::Start(const QStringList& command, Side side) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SYSTEM_BUS_ADDRESS", BusAddress(side));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    // Killed with this program, whatever becomes of it.
    p->start(Tool("setpriv"), QStringList{"--pdeathsig", "KILL"} + command);
    // This shows no more than that the process was launched. StartBus and StartDaemon wait for
    // their own signs of readiness.
    if (!p->waitForStarted(kStartMs)) {
        problem_ = command.first() + QStringLiteral(" did not start");
        return nullptr;
    }
    // The list owns the process. The plain pointer handed out stays good when the vector grows,
    // because only the unique_ptr moves.
    processes_.push_back(std::move(p));
    return processes_.back().get();
}

void AvahiSandbox::Stop(QProcess* p) {
    if (!p || p->state() == QProcess::NotRunning) return;
    p->terminate();
    if (!p->waitForFinished(3000)) {
        p->kill();
        p->waitForFinished(3000);
    }
}

bool AvahiSandbox::StartBus(Side side) {
    const QString config = dir_ + QStringLiteral("/bus-%1.conf").arg(Letter(side));
    // A socket left from an earlier bus would end the wait below before the new one is listening.
    QFile::remove(BusPath(side));
    if (!WriteFile(config, BusConfig(BusPath(side)))) return false;
    bus_[side] = Start({Tool("dbus-daemon"), "--config-file=" + config, "--nofork", "--nopidfile"}, side);
    if (!bus_[side]) return false;
    QDeadlineTimer deadline(kStartMs);
    // A bus that exits early ends the wait too, so a bad configuration is reported without using
    // up the whole time.
    while (!QFileInfo::exists(BusPath(side)) && !deadline.hasExpired() && bus_[side]->state() == QProcess::Running)
        QTest::qWait(20);
    if (!QFileInfo::exists(BusPath(side))) {
        problem_ = QStringLiteral("the test's D-Bus did not start: ") + QString::fromLocal8Bit(bus_[side]->readAll());
        return false;
    }
    return true;
}

// The daemon keeps its pid file and socket under /run: a /run of its own,
// in the mount namespace ip netns exec gives it, so that it neither meets
// nor disturbs a daemon of the machine's.
bool AvahiSandbox::StartDaemon(Side side) {
    const QString config = dir_ + QStringLiteral("/avahi-%1.conf").arg(Letter(side));
    if (!WriteFile(config, DaemonConfig(side))) return false;
    // exec puts avahi-daemon in the place of the shell, so the signals sent by Stop reach the
    // daemon itself.
    const QString script = QStringLiteral("mount -t tmpfs tmpfs /run && exec '%1' -f '%2' --no-drop-root "
                                          "--no-chroot --no-rlimits --no-proc-title")
                               .arg(Tool("avahi-daemon"), config);
    QProcess* p = Start({Tool("ip"), "netns", "exec", Namespace(side), Tool("sh"), "-c", script}, side);
    if (!p) return false;
    daemon_[side] = p;
    // Output is collected over all reads, since the awaited message may arrive in pieces, and the
    // whole of it goes into the error.
    QByteArray said;
    QDeadlineTimer deadline(kStartMs);
    while (!said.contains("Server startup complete") && !deadline.hasExpired() && p->state() == QProcess::Running) {
        QTest::qWait(20);
        said += p->readAll();
    }
    if (!said.contains("Server startup complete")) {
        problem_ = QStringLiteral("avahi-daemon did not start: ") + QString::fromLocal8Bit(said + p->readAll());
        return false;
    }
    return true;
}

void AvahiSandbox::StopDaemon(Side side) {
    // Stop accepts null, so a side without a daemon is fine. The ended process stays in
    // processes_, and StartDaemon may then start a new one on the same bus.
    Stop(daemon_[side]);
    daemon_[side] = nullptr;
}

QProcess* AvahiSandbox::Run(Side side, const QString& program, const QStringList& args) {
    return Start(QStringList{program} + args, side);
}

}  // namespace kestrova::netio

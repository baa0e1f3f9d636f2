#pragma once
// Two hosts of a network that exists only for one test: two network
// namespaces joined by a veth pair and nothing else, each with a D-Bus
// system bus of its own and, when asked, an avahi-daemon bound to that bus
// and to its end of the link. Needs root; everything it starts dies with
// the test program, and the namespaces go with the sandbox.
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kestrova::netio {

class AvahiSandbox {
public:
    enum Side { A = 0, B = 1 };

    // Side A's bus: where this program's own finders look. Fixed for the
    // process (libdbus reads it once), set before the first finder.
    static QString BusAddress(Side side);

    AvahiSandbox();
    ~AvahiSandbox();
    AvahiSandbox(const AvahiSandbox&) = delete;
    AvahiSandbox& operator=(const AvahiSandbox&) = delete;

    // Why the sandbox cannot be had here (the test is skipped); empty when it can.
    QString Unavailable() const { return unavailable_; }
    // What went wrong making it (the test fails); empty when it is ready.
    QString Problem() const { return problem_; }

    bool StartBus(Side side);
    bool StartDaemon(Side side);
    void StopDaemon(Side side);
    static QHostAddress Address(Side side);
    static QString HostName(Side side);

    // A program run beside side's daemon, on its bus, killed with the sandbox.
    QProcess* Run(Side side, const QString& program, const QStringList& args);
    static QString Tool(const QString& name);

private:
    bool Do(const QStringList& command, QString* output = nullptr);
    void MakeNetwork();
    bool CheckIsolated(Side side);
    QProcess* Start(const QStringList& command, Side side);
    void Stop(QProcess* p);

    QString unavailable_;
    QString problem_;
    QString dir_;
    bool namespaces_[2] = {false, false};
    QProcess* bus_[2] = {nullptr, nullptr};
    QProcess* daemon_[2] = {nullptr, nullptr};
    std::vector<std::unique_ptr<QProcess>> processes_;
};

}  // namespace kestrova::netio

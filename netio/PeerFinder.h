#pragma once
// Finding the other player on the local network (DNS-SD): this copy
// announces itself while it listens, and reports the other copies it sees
// as they appear and leave. It never connects anywhere itself.
//
// Signals are delivered from the event loop, never from inside a call to
// the finder, so a slot may call back into it freely.
#include "FoundPeer.h"

#include <QList>
#include <QObject>
#include <QString>

namespace kestrova::netio {

class PeerFinder : public QObject {
    Q_OBJECT
public:
    // The DNS-SD service type of the game, and the protocol version its TXT
    // record carries as "v=<version>".
    static constexpr const char* kServiceType = "_kestrova._tcp";
    static constexpr int kProtocolVersion = 1;

    // Whether the local DNS-SD responder can be reached.
    enum class Responder {
        Available,
        NoSystemBus,  // no D-Bus system bus to reach the responder through
        NoDaemon,     // the bus is there, avahi-daemon is not
        Failed,       // the responder refused or answered with an error
    };
    Q_ENUM(Responder)

    using QObject::QObject;

    // Announce this copy on the given listening port (again, if it already
    // does on another), until StopAnnouncing. Kept while the responder is
    // away and announced as soon as it is back.
    virtual void StartAnnouncing(quint16 port) = 0;
    virtual void StopAnnouncing() = 0;
    // The name this copy is announced under once the responder has taken it
    // (the responder may add " #2" when another copy has the same name);
    // empty while not announced.
    virtual QString AnnouncedName() const = 0;

    // The other copies seen now, in the order they appeared. Never this one.
    virtual QList<FoundPeer> Peers() const = 0;

    virtual Responder ResponderState() const = 0;
    // One line for a tooltip: what is missing; empty while Available.
    static QString ResponderHint(Responder state);

signals:
    void PeerAppeared(const kestrova::netio::FoundPeer& peer);
    // Its address, port, names or version changed; same id.
    void PeerChanged(const kestrova::netio::FoundPeer& peer);
    void PeerLeft(quint64 id);
    void ResponderChanged(kestrova::netio::PeerFinder::Responder state);
};

}  // namespace kestrova::netio

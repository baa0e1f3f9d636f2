#pragma once
// Another copy of the game that announces itself on the local network, as
// the finder reports it. Every text in it has been cleaned: it is shown as is.
#include <QHostAddress>
#include <QString>

namespace kestrova::netio {

struct FoundPeer {
    quint64 id = 0;         // stable while the peer is seen; never reused by one finder
    QString name;           // its instance name, e.g. "王小明 @ desk"
    QString hostName;       // e.g. "desk.local"
    QHostAddress address;   // IPv4 when it has one, else IPv6 (link-local with its scope)
    quint16 port = 0;
    int version = 0;        // the protocol version it announced; 0 when none or unreadable

    // What the address box takes to connect to it: "192.0.2.7:2000",
    // "[fe80::1%eth0]:2000".
    QString AddressText() const;

    bool operator==(const FoundPeer& o) const {
        return id == o.id && name == o.name && hostName == o.hostName && address == o.address && port == o.port &&
               version == o.version;
    }
    bool operator!=(const FoundPeer& o) const { return !(*this == o); }
};

}  // namespace kestrova::netio

#pragma once
// Addresses as the player types and reads them.
#include <QString>
#include <QStringList>

#include <optional>

class QHostAddress;

namespace kestrova::netio {

// A peer address as typed: "host", "host:port", "[v6]:port", "[v6]" or a
// plain IPv6 address; the port is 2000 unless given. Empty when the port is
// no number from 1 to 65535 or the host is missing.
struct PeerAddress {
    QString host;
    quint16 port = 0;
};
std::optional<PeerAddress> ParsePeerAddress(const QString& typed, quint16 defaultPort = 2000);

// An address as the player reads it: an IPv4 address mapped into IPv6 in its
// dotted form, without a scope.
QString PlainAddressText(const QHostAddress& address);

// host:port, an IPv6 host in brackets.
QString HostPortText(const QString& host, quint16 port);

// This computer's addresses another computer can reach it at: IPv4 first,
// then global IPv6, then link-local IPv6; no loopback.
QStringList LocalAddresses();

// The address is one of this computer's own (loopback included).
bool IsOwnAddress(const QHostAddress& address);

}  // namespace kestrova::netio

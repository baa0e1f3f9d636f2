/*
 * Splits typed text into host and port without looking the name up, and turns addresses back into
 * display text. PlainAddressText gives the common spelling: LocalAddresses lists it and
 * IsOwnAddress compares by it. Nothing is kept between calls.
 */
#include "PeerAddress.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace kestrova::netio {

namespace {

bool AllDigits(const QString& s) {
    // At most five digits, so toUInt cannot overflow; a sign or space fails as well.
    if (s.isEmpty() || s.size() > 5) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

std::optional<PeerAddress> ParsePeerAddress(const QString& typed, quint16 defaultPort) {
    const QString t = typed.trimmed();
    QString host = t;
    QString portText;
    bool portGiven = false;
    if (t.startsWith(u'[')) {
        const int close = t.indexOf(u']');
        if (close < 0) return std::nullopt;
        // For "[::1]:80" close is 4, so three characters, "::1", are taken; "[]" gives an empty
        // host, refused below.
        host = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':')) return std::nullopt;
            portText = rest.mid(1);
            portGiven = true;
        }
    } else if (t.count(u':') == 1) {
        // Exactly one colon separates a port; "fe80::1" has two and stays whole as the host.
        host = t.section(u':', 0, 0);
        portText = t.section(u':', 1);
        portGiven = true;
    }
    host = host.trimmed();
    if (host.isEmpty()) return std::nullopt;
    PeerAddress a{host, defaultPort};
    if (portGiven) {
        // "host:" ends here with an empty port text: it is refused, not given the default port.
        if (!AllDigits(portText)) return std::nullopt;
        const uint port = portText.toUInt();
        if (port < 1 || port > 65535) return std::nullopt;
        a.port = static_cast<quint16>(port);
    }
    return a;
}

QString PlainAddressText(const QHostAddress& address) {
    bool mapped = false;
    // The flag is also true for a plain IPv4 address.
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped) return QHostAddress(v4).toString();
    QHostAddress plain = address;
    plain.setScopeId(QString());
    return plain.toString();
}

QString HostPortText(const QString& host, quint16 port) {
    const QString shown = host.contains(u':') ? QStringLiteral("[%1]").arg(host) : host;
    return shown + u':' + QString::number(port);
}

QStringList LocalAddresses() {
    QStringList v4, global6, link6;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.isLoopback()) continue;
        bool mapped = false;
        a.toIPv4Address(&mapped);
        if (a.protocol() == QAbstractSocket::IPv4Protocol || mapped) v4 << PlainAddressText(a);
        else if (a.isLinkLocal()) link6 << PlainAddressText(a);
        else global6 << PlainAddressText(a);
    }
    QStringList all = v4 + global6 + link6;
    // With scopes dropped, the same link-local address on two interfaces reads alike.
    all.removeDuplicates();
    return all;
}

bool IsOwnAddress(const QHostAddress& address) {
    if (address.isLoopback()) return true;
    const QString text = PlainAddressText(address);
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (PlainAddressText(a) == text) return true;
    return false;
}

}  // namespace kestrova::netio

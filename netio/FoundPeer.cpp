/*
 * Formats a peer's address and port as one string, bracketing IPv6 so its colons stay apart from
 * the port's.
 */
#include "FoundPeer.h"

namespace kestrova::netio {

QString FoundPeer::AddressText() const {
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return QStringLiteral("[%1]:%2").arg(address.toString()).arg(port);
    return QStringLiteral("%1:%2").arg(address.toString()).arg(port);
}

}  // namespace kestrova::netio

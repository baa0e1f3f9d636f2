#pragma once
// What other copies announce is untrusted: their names and TXT values are
// cleaned and capped here before anything shows them. Plain text work, no
// sockets.
#include <QByteArray>
#include <QList>
#include <QString>

namespace kestrova::netio::PeerText {

constexpr int kMaxNameBytes = 63;      // a DNS label's limit, in UTF-8 as shown
constexpr int kMaxTxtValueBytes = 32;

// Raw bytes as text to show: invalid UTF-8, control characters (C0, DEL,
// C1), line and paragraph separators and bidirectional controls become
// nothing; blanks at both ends go; at most maxBytes of UTF-8, cut between
// two characters.
QString Shown(const QByteArray& raw, int maxBytes = kMaxNameBytes);
// The same for a text of our own.
QString Shown(const QString& text, int maxBytes = kMaxNameBytes);

// The protocol version in TXT items such as "v=1": the key in any case, a
// decimal value from 1 to 65535 of at most kMaxTxtValueBytes; 0 otherwise.
// The first "v" item counts.
int VersionFromTxt(const QList<QByteArray>& items);

// The player's name from the password database: the first field of the
// comment (the full name), else the login name.
QString PlayerName(const QByteArray& gecos, const QByteArray& login);

// This copy's instance name, "<player> @ <host>": the host without its
// domain, the player's part shortened so that the whole fits a label.
QString InstanceName(const QString& player, const QString& host);

}  // namespace kestrova::netio::PeerText

/*
 * Turns announced text and this copy's own names into short labels, and reads the version out of
 * TXT items. Both Shown overloads end in the QString one, which filters with Hidden and counts
 * with Utf8Bytes; PlayerName and InstanceName build on it. Nothing here keeps state between calls.
 */
#include "PeerText.h"

#include <QStringView>

namespace kestrova::netio::PeerText {

namespace {

bool Hidden(char32_t c) {
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) return true;    // C0, DEL, C1
    if (c == 0x2028 || c == 0x2029) return true;               // line, paragraph separator
    if (c == 0x200e || c == 0x200f || c == 0x061c) return true;  // direction marks
    if (c >= 0x202a && c <= 0x202e) return true;               // embeddings, overrides
    if (c >= 0x2066 && c <= 0x2069) return true;               // isolates
    return c == 0xfffd;                                        // what invalid UTF-8 decodes to
}

int Utf8Bytes(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

QString Shown(const QString& text, int maxBytes) {
    QString kept;
    for (char32_t c : text.toUcs4())
        if (!Hidden(c)) kept.append(QString::fromUcs4(&c, 1));
    // Trimmed only after the filter, since dropping a hidden character can leave a blank at either
    // end.
    kept = kept.trimmed();
    QString out;
    int bytes = 0;
    for (char32_t c : kept.toUcs4()) {
        bytes += Utf8Bytes(c);
        if (bytes > maxBytes) break;
        out.append(QString::fromUcs4(&c, 1));
    }
    // The cut can end on a blank, hence the second trim: "ab cd" with maxBytes 3 keeps "ab " and
    // returns "ab".
    return out.trimmed();
}

QString Shown(const QByteArray& raw, int maxBytes) { return Shown(QString::fromUtf8(raw), maxBytes); }

int VersionFromTxt(const QList<QByteArray>& items) {
    for (const QByteArray& item : items) {
        const int eq = item.indexOf('=');
        const QByteArray key = eq < 0 ? item : item.left(eq);
        if (key.compare("v", Qt::CaseInsensitive) != 0) continue;
        const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
        if (value.isEmpty() || value.size() > kMaxTxtValueBytes) return 0;
        // Digits are checked first because toUInt alone would accept a sign, as in "+1".
        for (char c : value)
            if (c < '0' || c > '9') return 0;
        bool ok = false;
        // ok is false when the digits overflow, so "4294967296" gives 0.
        const uint v = value.toUInt(&ok);
        return ok && v >= 1 && v <= 65535 ? static_cast<int>(v) : 0;
    }
    return 0;
}

QString PlayerName(const QByteArray& gecos, const QByteArray& login) {
    const QString full = Shown(gecos.left(gecos.indexOf(',') < 0 ? gecos.size() : gecos.indexOf(',')));
    return full.isEmpty() ? Shown(login) : full;
}

QString InstanceName(const QString& player, const QString& host) {
    const QString shortHost = Shown(host.section(u'.', 0, 0));
    const QString who = Shown(player);
    if (shortHost.isEmpty()) return who;
    if (who.isEmpty()) return shortHost;
    const QString tail = QStringLiteral(" @ ") + shortHost;
    // Host "den" makes a tail of 6 bytes and leaves 57 for the player.
    const int room = kMaxNameBytes - static_cast<int>(tail.toUtf8().size());
    if (room < 1) return Shown(who + tail);
    const QString head = Shown(who, room);
    // The head is empty when not even its first character fits, such as a three-byte one with room
    // 2.
    return head.isEmpty() ? shortHost : head + tail;
}

}  // namespace kestrova::netio::PeerText

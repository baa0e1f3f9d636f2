#include "ChatText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kestrova::netio {

QByteArray ChatToWire(const QString& typed) {
    QString text = typed;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    QStringEncoder gbk("GBK");
    return gbk.encode(text);
}

QString ChatFromWire(const QByteArray& gbk) {
    // A line feed behind the bytes makes a lone lead byte at the end show as
    // U+FFFD rather than vanish in the decoder's state; it is taken off again.
    QStringDecoder decoder("GBK");
    QString text = decoder.decode(gbk + '\n');
    text.chop(1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    if (text.size() > kChatMaxChars) text.truncate(kChatMaxChars);
    return text;
}

void ChatLog::Append(const QString& prefix, const QString& text) {
    lines_ += (prefix + text).split(QChar(u'\n'));
    // Keep the empty first line and the newest of the rest.
    const int excess = lines_.size() - kChatLogMaxLines;
    if (excess > 0) lines_.erase(lines_.begin() + 1, lines_.begin() + 1 + excess);
}

QString ChatLog::Text() const { return lines_.join(QChar(u'\n')); }

}  // namespace kestrova::netio

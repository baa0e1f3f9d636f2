#pragma once
// Chat text on its way to and from the wire (GBK, a line break as CR LF) and
// the chat log's text.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kestrova::netio {

// Characters the input box takes, and a received text is cut to.
constexpr int kChatMaxChars = 500;
// Lines the log keeps, its leading empty line included.
constexpr int kChatLogMaxLines = 1000;

// Typed text (a line break as LF) as GBK bytes with CR LF line breaks; a
// character GBK cannot hold goes as "?".
QByteArray ChatToWire(const QString& typed);

// Received GBK bytes as text with LF line breaks (CR LF, a lone CR or LF
// each count as one); invalid bytes become U+FFFD; cut to kChatMaxChars.
QString ChatFromWire(const QByteArray& gbk);

// The log: an empty first line, then a line break, a speaker prefix and the
// text for each line added. Only the newest lines are kept.
class ChatLog {
public:
    void Append(const QString& prefix, const QString& text);
    // Line breaks as LF.
    QString Text() const;
    int LineCount() const { return lines_.size(); }

private:
    QStringList lines_{QString()};
};

}  // namespace kestrova::netio

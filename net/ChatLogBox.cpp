#include "ChatLogBox.h"

#include <QScrollBar>
#include <QTextCursor>

namespace kestrova::net {

ChatLogBox::ChatLogBox(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("txtWord"));
    setReadOnly(true);
    setEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection over the whole text keeps the caret at the end; it is not
    // meant to be seen, and disabled text stays readable.
    QPalette p = palette();
    p.setColor(QPalette::Disabled, QPalette::Highlight, p.color(QPalette::Active, QPalette::Base));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::Text));
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Base));
    setPalette(p);
}

void ChatLogBox::AppendChatLine(const QString& prefix, const QString& text) {
    log_.Append(prefix, text);
    setPlainText(log_.Text());
    QTextCursor all(document());
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    setTextCursor(all);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace kestrova::net

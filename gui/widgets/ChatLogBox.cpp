#include "ChatLogBox.h"

#include <QScrollBar>
#include <QTextCursor>

namespace kestrova::gui {

ChatLogBox::ChatLogBox(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("txtWord"));
    // Nobody types into it, but its scroll bar and the wheel read the older
    // lines back, and Tab brings a screen reader's caret into it.
    setReadOnly(true);
    setFocusPolicy(Qt::TabFocus);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection over the whole text keeps the caret at the end; it is not
    // meant to be seen.
    QPalette p = palette();
    const QColor base = p.color(QPalette::Active, QPalette::Base);
    const QColor text = p.color(QPalette::Active, QPalette::Text);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Highlight, base);
        p.setColor(g, QPalette::HighlightedText, text);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Base, base);
    }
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

}  // namespace kestrova::gui

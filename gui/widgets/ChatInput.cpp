#include "ChatInput.h"

#include "netio/ChatText.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kestrova::gui {

namespace {

bool IsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

bool OnlyCtrl(const QKeyEvent* e) {
    return (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

ChatInput::ChatInput(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("txtSend"));
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { KeepWithinLimit(position, added); });
}

void ChatInput::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Enter types a line feed in a multi-line box: it never reaches the text.
    if ((IsEnter(event) && OnlyCtrl(event)) || event->text() == QLatin1String("\n")) {
        if (IsEnter(event)) ctrlEnterDown_ = true;
        event->accept();
        return;
    }
    if (IsEnter(event) && (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == 0) {
        ctrlEnterDown_ = false;
        textCursor().insertBlock();
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ChatInput::keyReleaseEvent(QKeyEvent* event) {
    // Ctrl+Enter sends also when Ctrl was let go a moment before Enter.
    if (IsEnter(event) && !event->isAutoRepeat() && (OnlyCtrl(event) || ctrlEnterDown_)) {
        ctrlEnterDown_ = false;
        event->accept();
        emit SendRequested();
        return;
    }
    if (IsEnter(event) && !event->isAutoRepeat()) ctrlEnterDown_ = false;
    QPlainTextEdit::keyReleaseEvent(event);
}

// A clipboard or X selection that nobody owns hands over data with no formats
// at all; Qt's own insertion crashes on it, so only text is ever taken.
bool ChatInput::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void ChatInput::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) return;
    const QString text = source->text();
    if (text.isEmpty()) return;
    textCursor().insertText(text);
    ensureCursorVisible();
}

void ChatInput::KeepWithinLimit(int position, int added) {
    const int excess = document()->characterCount() - 1 - netio::kChatMaxChars;
    if (excess <= 0 || added <= 0) return;
    // Drop the end of what was just put in.
    const int cut = qMin(excess, added);
    QTextCursor c(document());
    c.setPosition(position + added - cut);
    c.setPosition(position + added, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

}  // namespace kestrova::gui

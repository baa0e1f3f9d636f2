#pragma once
// txtWord: the chat log. Only the program writes to it; the newest line
// stays in view.
#include "netio/ChatText.h"

#include <QPlainTextEdit>

namespace kestrova::gui {

class ChatLogBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ChatLogBox(QWidget* parent = nullptr);

    // A line break, the prefix ("我：" or "对手：") and the text.
    void AppendChatLine(const QString& prefix, const QString& text);

private:
    netio::ChatLog log_;
};

}  // namespace kestrova::gui

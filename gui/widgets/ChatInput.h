#pragma once
// txtSend: the box the next chat line is typed in. Enter breaks the line,
// Ctrl+Enter sends it; at most kChatMaxChars characters; pasting takes plain
// text only and ignores a clipboard or selection that holds none.
#include <QPlainTextEdit>

namespace kestrova::gui {

class ChatInput : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ChatInput(QWidget* parent = nullptr);

signals:
    // Ctrl+Enter released.
    void SendRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void KeepWithinLimit(int position, int added);

    bool ctrlEnterDown_ = false;  // Enter went down with exactly Ctrl held
};

}  // namespace kestrova::gui

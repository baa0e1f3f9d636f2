#pragma once
// The screen Form6 "网络对战": two aircraft against a person on another
// computer, the grids on the left, score and placement in the middle, the
// connection and the chat on the right. Always closed when left, so each
// visit starts afresh.
#include "shell/GameScreen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova {

class StartButton;

namespace net {
class ChatInput;
class ChatLogBox;
class PeerConnection;
}  // namespace net

class Form6 : public GameScreen {
    Q_OBJECT
public:
    // listenPort: the port this copy waits on for the peer.
    explicit Form6(quint16 listenPort = 2000, QWidget* parent = nullptr);

    net::PeerConnection& Connection() const { return *connection_; }

private:
    void BuildBoards();
    void BuildPanel();
    void BuildChat();
    void WireConnection();

    // ConnectToPeer: Command2, or Enter in Text1.
    void ConnectToPeer();
    // SendChatLine: Command3, or Ctrl+Enter in txtSend.
    void SendChatLine();
    void DispatchPeerMessage(const QByteArray& message);

    QWidget* area_ = nullptr;
    StartButton* start_ = nullptr;     // Picture1
    QPushButton* back_ = nullptr;      // Command4 "返回上一级"
    QLabel* background_ = nullptr;     // Pic1
    QLabel* status_ = nullptr;         // lblMsg
    QLineEdit* address_ = nullptr;     // Text1
    QPushButton* connect_ = nullptr;   // Command2
    net::ChatLogBox* log_ = nullptr;   // txtWord
    net::ChatInput* input_ = nullptr;  // txtSend
    QPushButton* send_ = nullptr;      // Command3
    net::PeerConnection* connection_ = nullptr;  // Winsock1, Winsock2
};

}  // namespace kestrova

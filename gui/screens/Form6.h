#pragma once
// The screen Form6 "网络对战": two aircraft against a person on another
// computer, the grids on the left, score and placement in the middle, the
// connection and the chat on the right. Always closed when left, so each
// visit starts afresh.
#include "net/NetView.h"
#include "netio/PeerFinder.h"

#include "GameScreen.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova::net {
class NetGame;
}
namespace kestrova::netio {
class PeerConnection;
}

namespace kestrova::gui {

class CellGrid;
class ChatInput;
class ChatLogBox;
class PlacementCrossPair;
class ScoreBlock;
class StartButton;

class Form6 : public GameScreen, private net::NetView {
    Q_OBJECT
public:
    // listenPort: the port this copy waits on for the peer; finder: how the
    // players on the local network are found, none for a screen without.
    explicit Form6(quint16 listenPort = 2000, std::unique_ptr<netio::PeerFinder> finder = {},
                   QWidget* parent = nullptr);
    ~Form6() override;

    netio::PeerConnection& Connection() const { return *connection_; }

private:
    void MoveOwn(int aircraft, PlacementAction action);
    void BuildBoards();
    void BuildPanel();
    void BuildChat();
    void WireConnection();
    void WireFinder();
    // The players found, in the order they appeared, and the hint of what is missing.
    void ShowPeer(const netio::FoundPeer& peer);
    void ForgetPeer(quint64 id);
    void ShowFinderState();
    // lblHere: this computer's addresses and the port it waits on.
    void ShowHere();
    // An answer owed for seconds with nothing heard (0: something was heard).
    void ShowSilence(int seconds);

    // ConnectToPeer: Command2, or Enter in Text1.
    void ConnectToPeer();
    // SendChatLine: Command3, or Ctrl+Enter in txtSend.
    void SendChatLine();

    // NetView
    void ShowOwnCell(int cell, CellMark mark, int caption) override;
    void ShowTargetCell(int cell, CellMark mark) override;
    void PlayCue(StrikeResult result) override { PlayCueOf(result); }
    void ShowRoundLine(const std::string& text) override;
    void ShowScore(const std::string& text) override;
    Answer Ask(const std::string& text, bool withCancel) override { return AskBox(text, withCancel); }
    void EndProgram() override { QuitProgram(); }
    void ShowStatus(const std::string& text) override;
    void ShowLocked(bool locked) override;
    void ShowTurnLine(const std::string& text) override;
    void ShowPeerChat(const std::string& gbkText) override;

    QWidget* area_ = nullptr;
    StartButton* start_ = nullptr;     // Picture1
    QPushButton* back_ = nullptr;      // Command4 "返回上一级"
    CellGrid* targetGrid_ = nullptr;   // lblCube1
    CellGrid* ownGrid_ = nullptr;      // lblCube
    QLabel* status_ = nullptr;         // lblMsg
    QLabel* turnLine_ = nullptr;       // Label13
    ScoreBlock* score_ = nullptr;      // Label6 and Label11
    PlacementCrossPair* crosses_ = nullptr;
    QLineEdit* address_ = nullptr;     // Text1
    QPushButton* connect_ = nullptr;   // Command2
    QComboBox* peers_ = nullptr;       // the players found on the local network
    QLabel* here_ = nullptr;           // this computer's address and port
    ChatLogBox* log_ = nullptr;   // txtWord
    ChatInput* input_ = nullptr;  // txtSend
    QPushButton* send_ = nullptr;      // Command3
    netio::PeerConnection* connection_ = nullptr;  // Winsock1, Winsock2
    std::unique_ptr<net::NetGame> game_;
    std::unique_ptr<netio::PeerFinder> finder_;
    QString statusBeforeSilence_;
};

}  // namespace kestrova::gui

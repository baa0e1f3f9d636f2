#pragma once
// The connection to the other copy of the game: Winsock1 connects out,
// Winsock2 listens and then carries the connection it accepted, and listens
// again once the connection is lost. Each connection made sets the role. The
// game socket's bytes go to the receiver, the network game, which frames
// them. A dead link is noticed by the socket's keepalive and, with a peer
// that keeps the connection busy, by its silence.
#include "PeerAddress.h"

#include "net/Link.h"
#include "net/Receiver.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <set>

class QTcpServer;
class QTcpSocket;

namespace kestrova::netio {

class PeerChannel;

namespace texts {
inline constexpr const char* kNoConnection = "没有连接或是对方已关闭！";
inline constexpr const char* kPeerClosed = "对方已关闭！";
inline constexpr const char* kLinkLost = "连接已断开！";
inline constexpr const char* kOwnAddress = "不能连接本机自己！";
}  // namespace texts

// How soon a dead link is given up. The socket's keepalive probes an idle
// connection, and data left unacknowledged for userTimeout ends it; with a
// peer that keeps the connection busy, heartbeatTimeout of silence does.
struct Liveness {
    std::chrono::seconds keepIdle{10};
    std::chrono::seconds keepInterval{3};
    int keepCount = 5;
    std::chrono::milliseconds userTimeout{25000};
    std::chrono::milliseconds heartbeatInterval{5000};
    std::chrono::milliseconds heartbeatTimeout{20000};
    // An answer owed for this long with nothing heard is said on the status line.
    std::chrono::milliseconds silentAfter{3000};
    std::chrono::milliseconds tick{1000};
};

class PeerConnection : public QObject, public net::Link {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 2000;

    // listenPort 0 picks any free port (ListenPort() tells which).
    explicit PeerConnection(quint16 listenPort = kDefaultPort, QObject* parent = nullptr);
    ~PeerConnection() override;

    // Winsock2 listens on every local address; false (and a status text) when
    // the port cannot be had. Connecting out works either way.
    bool OpenListener();
    // Text1's text: connect out, releasing an earlier attempt or closed
    // connection. Ignored while an attempt runs or a connection is up.
    void ConnectToPeer(const QString& typed);

    net::NetRole Role() const override { return role_; }
    bool GameSocketConnected() const override;
    void Send(const std::string& message) override;

    // Where the game socket's bytes go; may be null.
    void SetReceiver(net::Receiver* receiver) { receiver_ = receiver; }

    quint16 ListenPort() const;
    bool Listening() const;
    bool Attempting() const;
    // What lblMsg said when the listener could not be opened; empty otherwise.
    QString ListenProblem() const { return listenProblem_; }

    void SetConnectTimeout(std::chrono::milliseconds t) { connectTimeout_ = t; }
    void SetQuietTime(std::chrono::milliseconds t) { quietTime_ = t; }
    void SetLiveness(const Liveness& liveness) { liveness_ = liveness; }

signals:
    // A text for lblMsg.
    void StatusText(const QString& text);
    // An attempt to connect out began (host:port as tried) or ended either way.
    void AttemptStarted(const QString& hostPort);
    void AttemptEnded();
    // A connection was made; peerAddress for Text1.
    void Connected(kestrova::net::NetRole role, const QString& peerAddress);
    // The game socket's peer has gone: Text1 emptied and enabled, Command2 enabled.
    void PeerClosed();
    // This copy started or stopped waiting for a connection (the port is ListenPort()).
    void ListenerChanged(bool listening);
    // An answer has been owed this many seconds with nothing heard from the
    // peer; 0 once something is heard again or nothing is owed.
    void PeerSilent(int seconds);

private:
    friend class PeerChannel;
    // Winsock2 listens again; false with listenProblem_ set.
    bool Listen();
    void StopListening();
    PeerChannel* NewChannel(QTcpSocket* socket, bool outgoing);
    void Pump(PeerChannel* channel);
    void PostDrain(PeerChannel* channel);
    void Drain(PeerChannel* channel);
    void FlushQuiet(PeerChannel* channel);
    void Release(QPointer<PeerChannel>& channel);
    void OnOutgoingConnected(PeerChannel* channel);
    void OnIncoming();
    void OnAttemptFailed(PeerChannel* channel, const QString& cause);
    void OnChannelLost(PeerChannel* channel);
    // The connection is made with this channel as the game socket.
    void Begin(PeerChannel* channel);
    void Tick();
    void ApplyLiveness(QTcpSocket* socket) const;
    PeerChannel* GameChannel() const;

    quint16 port_;
    QTcpServer* listener_ = nullptr;           // Winsock2 while it listens
    QPointer<PeerChannel> outgoing_;           // Winsock1
    QPointer<PeerChannel> accepted_;           // Winsock2 once it has accepted
    net::NetRole role_ = net::NetRole::Unconnected;
    net::Receiver* receiver_ = nullptr;
    QString listenProblem_;
    std::chrono::milliseconds connectTimeout_{10000};
    std::chrono::milliseconds quietTime_{150};
    Liveness liveness_;
    QTimer tick_;
    QElapsedTimer sinceReceived_;
    QElapsedTimer sinceSent_;
    int silentShown_ = 0;
    // Local ports of our own connections to ourselves, refused when they arrive.
    std::set<quint16> selfPorts_;
    quint16 attemptPort_ = 0;  // the port the running attempt is made to
};

}  // namespace kestrova::netio

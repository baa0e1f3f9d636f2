#pragma once
// The connection to the other copy of the game: Winsock1 connects out,
// Winsock2 listens and then carries the connection it accepted. Each
// connection made sets the role. The game socket's bytes go to the receiver,
// the network game, which frames them.
#include "net/Link.h"
#include "net/Receiver.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

class QHostAddress;
class QTcpServer;
class QTcpSocket;

namespace kestrova::netio {

class PeerChannel;

// A peer address as typed: "host", "host:port", "[v6]:port", "[v6]" or a
// plain IPv6 address; the port is 2000 unless given. Empty when the port is
// no number from 1 to 65535 or the host is missing.
struct PeerAddress {
    QString host;
    quint16 port = 0;
};
std::optional<PeerAddress> ParsePeerAddress(const QString& typed, quint16 defaultPort = 2000);

// An address as the player reads it: an IPv4 address mapped into IPv6 in its
// dotted form.
QString PlainAddressText(const QHostAddress& address);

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
    // Text1's text: connect out, releasing an earlier attempt or closed connection.
    void ConnectToPeer(const QString& typed);

    net::NetRole Role() const override { return role_; }
    bool GameSocketConnected() const override;
    void Send(const std::string& message) override;

    // Where the game socket's bytes go; may be null.
    void SetReceiver(net::Receiver* receiver) { receiver_ = receiver; }

    quint16 ListenPort() const;
    bool Listening() const;
    // What lblMsg said when the listener could not be opened; empty otherwise.
    QString ListenProblem() const { return listenProblem_; }

    void SetConnectTimeout(std::chrono::milliseconds t) { connectTimeout_ = t; }
    void SetQuietTime(std::chrono::milliseconds t) { quietTime_ = t; }

signals:
    // A text for lblMsg.
    void StatusText(const QString& text);
    // A connection was made; peerAddress for Text1.
    void Connected(kestrova::net::NetRole role, const QString& peerAddress);
    // The game socket's peer has gone: Text1 emptied and enabled, Command2 enabled.
    void PeerClosed();

private:
    friend class PeerChannel;
    // Winsock2 listens again; false with listenProblem_ set.
    bool Listen();
    PeerChannel* NewChannel(QTcpSocket* socket, bool outgoing);
    void Pump(PeerChannel* channel);
    void PostDrain(PeerChannel* channel);
    void Drain(PeerChannel* channel);
    void FlushQuiet(PeerChannel* channel);
    void Release(QPointer<PeerChannel>& channel);
    void OnOutgoingConnected(PeerChannel* channel);
    void OnIncoming();
    void OnAttemptFailed(PeerChannel* channel);
    void OnChannelLost(PeerChannel* channel);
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
};

}  // namespace kestrova::netio

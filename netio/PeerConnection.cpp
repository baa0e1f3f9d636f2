#include "PeerConnection.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace kestrova::netio {

namespace {

// Qt reads no more from the system than this before the game has taken it:
// a flood waits in the peer's send queue, not in memory here.
constexpr qint64 kSocketBuffer = 16 * 1024;

QString Said(const char* text) { return QString::fromUtf8(text); }


// Why an attempt to connect out failed, as the player reads it.
QString FailureCause(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::HostNotFoundError: return QStringLiteral("（找不到对方电脑）");
    case QAbstractSocket::ConnectionRefusedError: return QStringLiteral("（对方拒绝连接）");
    case QAbstractSocket::SocketTimeoutError: return QStringLiteral("（连接超时）");
    case QAbstractSocket::NetworkError: return QStringLiteral("（网络不通）");
    default: return QStringLiteral("（连接失败）");
    }
}

}  // namespace

// One socket with its timers.
class PeerChannel : public QObject {
public:
    PeerChannel(QTcpSocket* s, bool out, QObject* parent) : QObject(parent), socket(s), outgoing(out) {
        socket->setParent(this);
        socket->setReadBufferSize(kSocketBuffer);
        quiet.setSingleShot(true);
        connectTimer.setSingleShot(true);
    }

    QTcpSocket* socket;
    bool outgoing;
    QTimer quiet;         // the rest of an incomplete message is overdue
    QTimer connectTimer;  // an attempt to connect out gives up
    bool wasConnected = false;
    bool lost = false;
    bool attemptOver = false;
    bool drainPosted = false;
    // The connection ended by an error rather than by the peer's close.
    bool broken = false;
};

PeerConnection::PeerConnection(quint16 listenPort, QObject* parent) : QObject(parent), port_(listenPort) {
    connect(&tick_, &QTimer::timeout, this, &PeerConnection::Tick);
}

PeerConnection::~PeerConnection() {
    // What was written still goes out; the peer then sees the connection close.
    for (PeerChannel* ch : {outgoing_.data(), accepted_.data()}) {
        if (!ch) continue;
        ch->socket->disconnect(this);
        ch->socket->disconnect(ch);
        ch->socket->flush();
        ch->socket->close();
    }
    if (listener_) listener_->close();
}

bool PeerConnection::OpenListener() {
    if (!listener_) {
        listener_ = new QTcpServer(this);
        listener_->setMaxPendingConnections(1);
        connect(listener_, &QTcpServer::newConnection, this, &PeerConnection::OnIncoming);
    }
    if (Listen()) return true;
    emit StatusText(listenProblem_);
    return false;
}

void PeerConnection::StopListening() {
    if (!listener_ || !listener_->isListening()) return;
    listener_->close();
    emit ListenerChanged(false);
}

bool PeerConnection::Listen() {
    listener_->close();
    listenProblem_.clear();
    bool ok = listener_->listen(QHostAddress::Any, port_);
    if (!ok && listener_->serverError() != QAbstractSocket::AddressInUseError)
        ok = listener_->listen(QHostAddress::AnyIPv4, port_);  // no IPv6 here
    if (ok) {
        port_ = listener_->serverPort();  // a free port picked once stays ours
        emit ListenerChanged(true);
        return true;
    }
    const QString port = QString::number(port_);
    listenProblem_ = listener_->serverError() == QAbstractSocket::AddressInUseError
                         ? QStringLiteral("端口%1已被占用，仍可连接对方！").arg(port)
                         : QStringLiteral("无法监听端口%1，仍可连接对方！").arg(port);
    return false;
}

quint16 PeerConnection::ListenPort() const {
    return listener_ && listener_->isListening() ? listener_->serverPort() : port_;
}

bool PeerConnection::Listening() const { return listener_ && listener_->isListening(); }

bool PeerConnection::Attempting() const { return outgoing_ && !outgoing_->attemptOver; }

void PeerConnection::ApplyLiveness(QTcpSocket* socket) const {
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const qintptr fd = socket->socketDescriptor();
    if (fd < 0) return;
    const int idle = static_cast<int>(liveness_.keepIdle.count());
    const int interval = static_cast<int>(liveness_.keepInterval.count());
    const int count = liveness_.keepCount;
    const unsigned userTimeout = static_cast<unsigned>(liveness_.userTimeout.count());
    // Best effort: a system without one of these still has the heartbeat.
    ::setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
    ::setsockopt(static_cast<int>(fd), IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeout, sizeof userTimeout);
}

PeerChannel* PeerConnection::NewChannel(QTcpSocket* socket, bool outgoing) {
    auto* ch = new PeerChannel(socket, outgoing, this);
    connect(socket, &QIODevice::readyRead, ch, [this, ch] { Pump(ch); });
    // Closing and errors are handled after the bytes that came before them.
    connect(socket, &QAbstractSocket::disconnected, ch, [this, ch] {
        QMetaObject::invokeMethod(ch, [this, ch] { OnChannelLost(ch); }, Qt::QueuedConnection);
    });
    connect(socket, &QAbstractSocket::errorOccurred, ch, [this, ch](QAbstractSocket::SocketError error) {
        if (ch->wasConnected) {
            ch->broken = ch->broken || error != QAbstractSocket::RemoteHostClosedError;
            QMetaObject::invokeMethod(ch, [this, ch] { OnChannelLost(ch); }, Qt::QueuedConnection);
        } else {
            OnAttemptFailed(ch, FailureCause(error));
        }
    });
    connect(&ch->quiet, &QTimer::timeout, ch, [this, ch] { FlushQuiet(ch); });
    if (outgoing) {
        connect(socket, &QAbstractSocket::connected, ch, [this, ch] { OnOutgoingConnected(ch); });
        connect(&ch->connectTimer, &QTimer::timeout, ch, [this, ch] {
            if (ch->wasConnected) return;
            ch->socket->disconnect(ch);
            ch->socket->abort();
            OnAttemptFailed(ch, FailureCause(QAbstractSocket::SocketTimeoutError));
        });
    }
    return ch;
}

void PeerConnection::Release(QPointer<PeerChannel>& channel) {
    if (!channel) return;
    PeerChannel* ch = channel.data();
    channel = nullptr;
    ch->socket->disconnect(ch);
    ch->quiet.stop();
    ch->connectTimer.stop();
    ch->socket->abort();
    ch->deleteLater();
}

void PeerConnection::ConnectToPeer(const QString& typed) {
    if (typed.trimmed().isEmpty()) {
        emit StatusText(QStringLiteral("请输入对方IP！"));
        return;
    }
    if (GameSocketConnected() || Attempting()) return;
    Release(outgoing_);
    if (accepted_ && role_ != net::NetRole::Acceptor) Release(accepted_);
    const std::optional<PeerAddress> address = ParsePeerAddress(typed, kDefaultPort);
    if (!address) {
        emit StatusText(Said(texts::kNoConnection) + QStringLiteral("（地址无效）"));
        return;
    }
    auto* socket = new QTcpSocket;
    PeerChannel* ch = NewChannel(socket, true);
    outgoing_ = ch;
    ch->connectTimer.start(connectTimeout_);
    attemptPort_ = address->port;
    const QString hostPort = HostPortText(address->host, address->port);
    emit AttemptStarted(hostPort);
    emit StatusText(QStringLiteral("正在连接 %1…").arg(hostPort));
    socket->connectToHost(address->host, address->port);
}

void PeerConnection::OnAttemptFailed(PeerChannel* ch, const QString& cause) {
    if (ch->attemptOver) return;
    ch->attemptOver = true;
    ch->connectTimer.stop();
    emit StatusText(Said(texts::kNoConnection) + cause);
    emit AttemptEnded();
}

void PeerConnection::OnOutgoingConnected(PeerChannel* ch) {
    if (ch != outgoing_) return;
    ch->connectTimer.stop();
    ch->attemptOver = true;
    // Our own listener on the other end: this copy would play itself.
    if (Listening() && ch->socket->peerPort() == listener_->serverPort() && IsOwnAddress(ch->socket->peerAddress())) {
        selfPorts_.insert(ch->socket->localPort());
        Release(outgoing_);
        emit StatusText(Said(texts::kOwnAddress));
        emit AttemptEnded();
        return;
    }
    ch->wasConnected = true;
    // This side stops listening; an earlier, closed incoming connection goes.
    StopListening();
    Release(accepted_);
    role_ = net::NetRole::Connector;
    Begin(ch);
    const QString peer = PlainAddressText(ch->socket->peerAddress());
    emit AttemptEnded();
    emit Connected(role_, peer);
    emit StatusText(QStringLiteral("与") + peer + QStringLiteral("成功连接！"));
}

void PeerConnection::OnIncoming() {
    if (!listener_ || !listener_->hasPendingConnections()) return;
    QTcpSocket* socket = listener_->nextPendingConnection();
    // The other end of our own attempt on our own listener.
    // (Qt knows the attempt's own port only once it has connected.)
    const bool self = IsOwnAddress(socket->peerAddress()) &&
                      (selfPorts_.count(socket->peerPort()) ||
                       (Attempting() && attemptPort_ == listener_->serverPort()));
    if (self) {
        selfPorts_.erase(socket->peerPort());
        socket->abort();
        socket->deleteLater();
        if (outgoing_ && !outgoing_->wasConnected) {
            Release(outgoing_);
            emit StatusText(Said(texts::kOwnAddress));
            emit AttemptEnded();
        }
        return;
    }
    // Winsock2 listens no longer: a third computer is refused.
    StopListening();
    PeerChannel* ch = NewChannel(socket, false);
    ch->wasConnected = true;
    Release(accepted_);
    accepted_ = ch;
    const bool wasAttempting = Attempting();
    Release(outgoing_);  // drops an attempt still running
    role_ = net::NetRole::Acceptor;
    Begin(ch);
    const QString peer = PlainAddressText(socket->peerAddress());
    if (wasAttempting) emit AttemptEnded();
    emit Connected(role_, peer);
    emit StatusText(peer + QStringLiteral("与你成功连接！"));
    if (socket->bytesAvailable() > 0) Pump(ch);
}

void PeerConnection::Begin(PeerChannel* ch) {
    ApplyLiveness(ch->socket);
    sinceReceived_.start();
    sinceSent_.start();
    silentShown_ = 0;
    tick_.start(liveness_.tick);
    if (receiver_) receiver_->Connected();
}

PeerChannel* PeerConnection::GameChannel() const {
    switch (role_) {
    case net::NetRole::Connector: return outgoing_.data();
    case net::NetRole::Acceptor: return accepted_.data();
    default: return nullptr;
    }
}

bool PeerConnection::GameSocketConnected() const {
    const PeerChannel* ch = GameChannel();
    return ch && !ch->lost && ch->wasConnected && ch->socket->state() == QAbstractSocket::ConnectedState;
}

void PeerConnection::Send(const std::string& message) {
    if (role_ == net::NetRole::Unconnected) return;
    if (!GameSocketConnected()) {
        emit StatusText(Said(texts::kNoConnection));
        return;
    }
    // Handed to the system at once: two messages sent in one event never
    // share a write.
    QTcpSocket* socket = GameChannel()->socket;
    socket->write(message.data(), static_cast<qint64>(message.size()));
    socket->flush();
    sinceSent_.start();
}

void PeerConnection::Tick() {
    PeerChannel* ch = GameChannel();
    if (!GameSocketConnected() || !receiver_) {
        tick_.stop();
        return;
    }
    const auto heard = std::chrono::milliseconds(sinceReceived_.elapsed());
    if (receiver_->ExpectsHeartbeat() && heard >= liveness_.heartbeatTimeout) {
        // Nothing from a peer that keeps the connection busy: the link is dead.
        ch->broken = true;
        ch->socket->abort();
        OnChannelLost(ch);
        return;
    }
    if (std::chrono::milliseconds(sinceSent_.elapsed()) >= liveness_.heartbeatInterval) receiver_->Idle();
    // Silence since the later of what was heard and what was sent.
    const auto quiet = std::min(heard, std::chrono::milliseconds(sinceSent_.elapsed()));
    const int seconds = receiver_->AnswerOwed() && quiet >= liveness_.silentAfter
                            ? std::max(1, static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(quiet).count()))
                            : 0;
    if (seconds != silentShown_) {
        silentShown_ = seconds;
        emit PeerSilent(seconds);
    }
}

void PeerConnection::Pump(PeerChannel* ch) { PostDrain(ch); }

void PeerConnection::PostDrain(PeerChannel* ch) {
    // Bytes are handed over outside the socket's own signal, so that bytes
    // arriving while a handler waits in a message box are still delivered.
    if (ch->drainPosted) return;
    ch->drainPosted = true;
    QMetaObject::invokeMethod(ch, [this, ch] { Drain(ch); }, Qt::QueuedConnection);
}

void PeerConnection::Drain(PeerChannel* raw) {
    QPointer<PeerChannel> ch(raw);
    QPointer<PeerConnection> self(this);
    ch->drainPosted = false;
    // A few buffers at a time, so that a flood leaves room for the screen.
    for (int chunk = 0; chunk < 4 && ch && ch->socket->bytesAvailable() > 0; ++chunk) {
        const QByteArray bytes = ch->socket->read(kSocketBuffer);
        if (bytes.isEmpty()) break;
        if (ch != GameChannel() || !receiver_) continue;  // only the game socket's bytes count
        ch->quiet.stop();
        sinceReceived_.start();
        if (silentShown_) {
            silentShown_ = 0;
            emit PeerSilent(0);
        }
        receiver_->Receive(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!self) return;
    }
    if (!ch) return;
    if (ch->socket->bytesAvailable() > 0) PostDrain(ch);
    else if (ch == GameChannel() && receiver_ && receiver_->Pending() && !ch->lost) ch->quiet.start(quietTime_);
}

void PeerConnection::FlushQuiet(PeerChannel* ch) {
    if (ch == GameChannel() && receiver_) receiver_->FlushPending();
}

void PeerConnection::OnChannelLost(PeerChannel* raw) {
    if (raw->lost) return;
    QPointer<PeerChannel> ch(raw);
    QPointer<PeerConnection> self(this);
    // Whole messages sent before the close still count; a half message does not.
    while (self && ch && !ch->lost && ch->socket->bytesAvailable() > 0) Drain(ch);
    if (!self || !ch || ch->lost) return;
    ch->lost = true;
    ch->quiet.stop();
    if (ch != GameChannel()) return;
    tick_.stop();
    if (silentShown_) {
        silentShown_ = 0;
        emit PeerSilent(0);
    }
    if (receiver_) receiver_->ConnectionLost();
    // Listening again lets the peer back in, whichever side connects.
    if (listener_) Listen();
    emit StatusText(Said(ch->broken ? texts::kLinkLost : texts::kPeerClosed));
    emit PeerClosed();
}

}  // namespace kestrova::netio

#include "PeerConnection.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kestrova::netio {

namespace {

const QString kNoConnection = QStringLiteral("没有连接或是对方已关闭！");

// Qt reads no more from the system than this before the game has taken it:
// a flood waits in the peer's send queue, not in memory here.
constexpr qint64 kSocketBuffer = 16 * 1024;

bool AllDigits(const QString& s) {
    if (s.isEmpty() || s.size() > 5) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

// One socket with its receiving buffer and timers.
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
};

std::optional<PeerAddress> ParsePeerAddress(const QString& typed, quint16 defaultPort) {
    const QString t = typed.trimmed();
    QString host = t;
    QString portText;
    bool portGiven = false;
    if (t.startsWith(u'[')) {
        const int close = t.indexOf(u']');
        if (close < 0) return std::nullopt;
        host = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':')) return std::nullopt;
            portText = rest.mid(1);
            portGiven = true;
        }
    } else if (t.count(u':') == 1) {
        host = t.section(u':', 0, 0);
        portText = t.section(u':', 1);
        portGiven = true;
    }
    host = host.trimmed();
    if (host.isEmpty()) return std::nullopt;
    PeerAddress a{host, defaultPort};
    if (portGiven) {
        if (!AllDigits(portText)) return std::nullopt;
        const uint port = portText.toUInt();
        if (port < 1 || port > 65535) return std::nullopt;
        a.port = static_cast<quint16>(port);
    }
    return a;
}

QString PlainAddressText(const QHostAddress& address) {
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped) return QHostAddress(v4).toString();
    QHostAddress plain = address;
    plain.setScopeId(QString());
    return plain.toString();
}

PeerConnection::PeerConnection(quint16 listenPort, QObject* parent) : QObject(parent), port_(listenPort) {}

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

bool PeerConnection::Listen() {
    listener_->close();
    listenProblem_.clear();
    bool ok = listener_->listen(QHostAddress::Any, port_);
    if (!ok && listener_->serverError() != QAbstractSocket::AddressInUseError)
        ok = listener_->listen(QHostAddress::AnyIPv4, port_);  // no IPv6 here
    if (ok) {
        port_ = listener_->serverPort();  // a free port picked once stays ours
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

PeerChannel* PeerConnection::NewChannel(QTcpSocket* socket, bool outgoing) {
    auto* ch = new PeerChannel(socket, outgoing, this);
    connect(socket, &QIODevice::readyRead, ch, [this, ch] { Pump(ch); });
    // Closing and errors are handled after the bytes that came before them.
    connect(socket, &QAbstractSocket::disconnected, ch, [this, ch] {
        QMetaObject::invokeMethod(ch, [this, ch] { OnChannelLost(ch); }, Qt::QueuedConnection);
    });
    connect(socket, &QAbstractSocket::errorOccurred, ch, [this, ch](QAbstractSocket::SocketError) {
        if (ch->wasConnected)
            QMetaObject::invokeMethod(ch, [this, ch] { OnChannelLost(ch); }, Qt::QueuedConnection);
        else
            OnAttemptFailed(ch);
    });
    connect(&ch->quiet, &QTimer::timeout, ch, [this, ch] { FlushQuiet(ch); });
    if (outgoing) {
        connect(socket, &QAbstractSocket::connected, ch, [this, ch] { OnOutgoingConnected(ch); });
        connect(&ch->connectTimer, &QTimer::timeout, ch, [this, ch] {
            if (ch->wasConnected) return;
            ch->socket->disconnect(ch);
            ch->socket->abort();
            OnAttemptFailed(ch);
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
    if (GameSocketConnected()) return;
    Release(outgoing_);
    if (accepted_ && role_ != net::NetRole::Acceptor) Release(accepted_);
    const std::optional<PeerAddress> address = ParsePeerAddress(typed, kDefaultPort);
    if (!address) {
        emit StatusText(kNoConnection);
        return;
    }
    auto* socket = new QTcpSocket;
    PeerChannel* ch = NewChannel(socket, true);
    outgoing_ = ch;
    ch->connectTimer.start(connectTimeout_);
    socket->connectToHost(address->host, address->port);
}

void PeerConnection::OnAttemptFailed(PeerChannel* ch) {
    if (ch->attemptOver) return;
    ch->attemptOver = true;
    ch->connectTimer.stop();
    emit StatusText(kNoConnection);
}

void PeerConnection::OnOutgoingConnected(PeerChannel* ch) {
    if (ch != outgoing_) return;
    ch->connectTimer.stop();
    ch->wasConnected = true;
    ch->attemptOver = true;
    ch->socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // This side stops listening; an earlier, closed incoming connection goes.
    if (listener_) listener_->close();
    Release(accepted_);
    role_ = net::NetRole::Connector;
    if (receiver_) receiver_->Connected();
    const QString peer = PlainAddressText(ch->socket->peerAddress());
    emit Connected(role_, peer);
    emit StatusText(QStringLiteral("与") + peer + QStringLiteral("成功连接！"));
}

void PeerConnection::OnIncoming() {
    if (!listener_ || !listener_->hasPendingConnections()) return;
    QTcpSocket* socket = listener_->nextPendingConnection();
    // Winsock2 listens no longer: a third computer is refused.
    listener_->close();
    PeerChannel* ch = NewChannel(socket, false);
    ch->wasConnected = true;
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Release(accepted_);
    accepted_ = ch;
    Release(outgoing_);  // drops an attempt still running
    role_ = net::NetRole::Acceptor;
    if (receiver_) receiver_->Connected();
    const QString peer = PlainAddressText(socket->peerAddress());
    emit Connected(role_, peer);
    emit StatusText(peer + QStringLiteral("与你成功连接！"));
    if (socket->bytesAvailable() > 0) Pump(ch);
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
        emit StatusText(kNoConnection);
        return;
    }
    // Handed to the system at once: two messages sent in one event never
    // share a write.
    QTcpSocket* socket = GameChannel()->socket;
    socket->write(message.data(), static_cast<qint64>(message.size()));
    socket->flush();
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
    if (receiver_) receiver_->ConnectionLost();
    // Listening again lets the peer back in, whichever side connects.
    if (listener_) Listen();
    emit StatusText(QStringLiteral("对方已关闭！"));
    emit PeerClosed();
}

}  // namespace kestrova::netio

/*
 * Carries bytes between sockets that connect to a loopback port and the target port, holding them
 * back on the way. When bytes arrive on either socket of a pair, they go into that direction's
 * queue with a due time, and a 1 ms timer takes out what is due and writes it to the other socket.
 * Both steps run from the event loop, so nothing moves while that loop is blocked. A pair stays in
 * the list until the relay is destroyed, even after its sockets close.
 */
#include "Relay.h"

#include <QHostAddress>

namespace kestrova::netio {

Relay::Relay(quint16 target, LinkShape shape) : target_(target), shape_(shape) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &Relay::OnConnection);
    pump_.setInterval(1);
    connect(&pump_, &QTimer::timeout, this, &Relay::Pass);
    pump_.start();
}

Relay::~Relay() {
    for (auto& pair : pairs_) {
        for (QTcpSocket* s : {pair->inside.get(), pair->outside.get()}) {
            // abort() can emit disconnected() at once, and the handler would then run in a relay
            // that is being torn down.
            s->disconnect(this);
            s->abort();
        }
    }
}

std::int64_t Relay::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void Relay::OnConnection() {
    while (server_.hasPendingConnections()) {
        auto pair = std::make_unique<Pair>();
        pair->inside.reset(server_.nextPendingConnection());
        // The server is the parent of the sockets it hands out; clearing that leaves the
        // unique_ptr as the one owner.
        pair->inside->setParent(nullptr);
        pair->outside = std::make_unique<QTcpSocket>();
        pair->outside->connectToHost(QHostAddress::LocalHost, target_);
        pair->up = {pair->inside.get(), pair->outside.get(), {}, 0};
        pair->down = {pair->outside.get(), pair->inside.get(), {}, 0};
        // Stays valid in the handlers: the vector moves only the unique_ptr, never the Pair, and
        // no pair is removed.
        Pair* p = pair.get();
        connect(p->inside.get(), &QTcpSocket::readyRead, this, [this, p] { Take(p->up); });
        connect(p->outside.get(), &QTcpSocket::readyRead, this, [this, p] { Take(p->down); });
        // A close on one side is passed on once its bytes are through, unless the link is dead.
        for (auto [from, to] : {std::pair{p->inside.get(), p->outside.get()}, std::pair{p->outside.get(), p->inside.get()}})
            connect(from, &QTcpSocket::disconnected, this, [this, to = QPointer<QTcpSocket>(to)] {
                // Waits out the longest delay and jitter plus 20 ms: 50 and 10 give 80 ms.
                QTimer::singleShot(shape_.delay + shape_.jitter + std::chrono::milliseconds(20), this, [this, to] {
                    if (to && !dead_) to->disconnectFromHost();
                });
            });
        pairs_.push_back(std::move(pair));
    }
}

void Relay::Take(Direction& d) {
    if (!d.from) return;
    // Read before the dead test, so a dead link still drains the sender's socket and drops the
    // bytes without a sign.
    const QByteArray bytes = d.from->readAll();
    if (bytes.isEmpty() || dead_) return;
    random_ ^= random_ << 13;
    random_ ^= random_ >> 7;
    random_ ^= random_ << 17;
    // A jitter of 10 draws from 0 to 10, both included.
    const std::int64_t jitter = shape_.jitter.count() ? static_cast<std::int64_t>(random_ % (shape_.jitter.count() + 1)) : 0;
    // Order kept: never due before what came earlier.
    const std::int64_t due = std::max(d.lastDue, Now() + shape_.delay.count() + jitter);
    d.lastDue = due;
    d.queue.push_back({bytes, due});
}

void Relay::Pass() {
    if (dead_) return;
    const std::int64_t now = Now();
    for (auto& pair : pairs_) {
        for (Direction* d : {&pair->up, &pair->down}) {
            // Bytes that arrive before the far side has connected stay queued until it has.
            if (!d->to || d->to->state() != QAbstractSocket::ConnectedState) continue;
            QByteArray out;
            while (!d->queue.empty() && d->queue.front().due <= now - shape_.join.count()) {
                out += d->queue.front().bytes;
                d->queue.pop_front();
            }
            if (out.isEmpty()) continue;
            // With piece 4, ten bytes leave as 4, 4 and 2 over three passes if nothing else falls
            // due. At the front, the rest also holds back later chunks, which keeps the order.
            if (shape_.piece > 0 && out.size() > shape_.piece) {
                // The rest goes back to the front, due a moment later.
                d->queue.push_front({out.mid(shape_.piece), now + 1});
                out.truncate(shape_.piece);
            }
            d->to->write(out);
            d->to->flush();
        }
    }
}

}  // namespace kestrova::netio

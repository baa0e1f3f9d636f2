#pragma once
// A link between two copies on loopback that behaves like a poor network:
// each direction's bytes wait a jittered delay (order kept), are passed on
// in pieces or joined with what follows, and the link can go dead without a
// word (no FIN, no RST) or be cut. For tests only; it listens on 127.0.0.1.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace kestrova::netio {

struct LinkShape {
    std::chrono::milliseconds delay{0};
    std::chrono::milliseconds jitter{0};  // added to delay: 0 .. jitter, order kept
    // Bytes passed on per write: 0 all that are due, 1 one byte at a time.
    int piece = 0;
    // Bytes due within this time of each other go out in one write.
    std::chrono::milliseconds join{0};
};

class Relay : public QObject {
public:
    // Forwards every connection made to it to 127.0.0.1:target.
    explicit Relay(quint16 target, LinkShape shape = {});
    ~Relay() override;

    quint16 Port() const { return server_.serverPort(); }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(Port()); }
    void SetShape(const LinkShape& shape) { shape_ = shape; }
    // Nothing more is passed on either way, and nothing is closed.
    void GoDead() { dead_ = true; }
    int Connections() const { return static_cast<int>(pairs_.size()); }

private:
    struct Pending {
        QByteArray bytes;
        std::int64_t due;  // ms since the relay started
    };
    struct Direction {
        QPointer<QTcpSocket> from, to;
        std::deque<Pending> queue;
        std::int64_t lastDue = 0;
    };
    struct Pair {
        std::unique_ptr<QTcpSocket> inside, outside;
        Direction up, down;
    };

    void OnConnection();
    void Take(Direction& d);
    void Pass();
    std::int64_t Now() const;

    quint16 target_;
    LinkShape shape_;
    QTcpServer server_;
    QTimer pump_;
    std::vector<std::unique_ptr<Pair>> pairs_;
    std::uint64_t random_ = 0x9e3779b97f4a7c15ull;
    bool dead_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace kestrova::netio

// Two copies of the network game, each its connection and its game, over a
// relay on loopback that delays, joins, cuts and kills like a poor network.
#include "Relay.h"

#include "net/NetGame.h"
#include "netio/ChatText.h"
#include "netio/PeerConnection.h"
#include "tests/doubles/RecordingView.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kestrova::netio {
namespace {

using namespace std::chrono_literals;
using net::NetRole;

constexpr int kWaitMs = 8000;

bool WaitFor(const std::function<bool()>& done, int ms = kWaitMs) { return QTest::qWaitFor(done, ms); }

struct View final : RecordingView<net::NetView> {
    std::vector<std::string> chats;
    std::function<void(const std::string&)> onChat;
    void ShowPeerChat(const std::string& text) override {
        chats.push_back(text);
        if (onChat) onChat(text);
    }
};

// One copy of the game: its screen's view, its connection and its game.
struct Copy {
    explicit Copy(std::uint64_t id, const Liveness& liveness = Fast())
        : connection(std::make_unique<PeerConnection>(0)), game(view, *connection, id) {
        connection->SetReceiver(&game);
        connection->SetLiveness(liveness);
        connection->SetQuietTime(100ms);
        QObject::connect(connection.get(), &PeerConnection::StatusText, [this](const QString& t) { statuses << t; });
        QObject::connect(connection.get(), &PeerConnection::PeerClosed, [this] { ++closed; });
        connection->OpenListener();
        game.Load();
    }
    static Liveness Fast() {
        Liveness l;
        l.heartbeatInterval = 150ms;
        l.heartbeatTimeout = 800ms;
        l.tick = 50ms;
        return l;
    }
    bool Up() const { return connection->GameSocketConnected() && game.PeerIntroduced(); }
    void Chat(const char* text) { game.SendChat(text); }

    View view;
    std::unique_ptr<PeerConnection> connection;
    net::NetGame game;
    QStringList statuses;
    int closed = 0;
};

// One round: both press start, the winner strikes both heads, the loser
// misses in between; each strike and each answer follows a chat that holds
// a move's digits.
void PlayChattyRound(Copy& winner, Copy& loser, int& chats) {
    winner.game.StartRound();
    loser.game.StartRound();
    ASSERT_TRUE(WaitFor([&] { return winner.game.Match().Running() && loser.game.Match().Running(); }));
    int miss = CellOf(1, 1);
    for (int head : {76, 31}) {
        if (winner.game.Peer().Turn() != winner.connection->Role()) {
            ASSERT_TRUE(WaitFor([&] { return loser.game.Match().Turn() == Side::Player; }));
            loser.Chat("我打了246");
            ++chats;
            loser.game.PlayerStrike(miss++);
        }
        ASSERT_TRUE(WaitFor([&] { return winner.game.Match().Turn() == Side::Player && winner.game.Match().Running(); }));
        winner.Chat("go294");
        ++chats;
        winner.game.PlayerStrike(head);
    }
    ASSERT_TRUE(WaitFor([&] { return winner.view.LastBox() == "本局你获胜" && loser.view.LastBox() == "本局你输了!"; }));
}

class RealNetworkTest : public ::testing::Test {
protected:
    void Connect(Copy& from, Copy& to, Relay& relay) {
        from.connection->ConnectToPeer(relay.Address());
        ASSERT_TRUE(WaitFor([&] { return from.Up() && to.Up(); }));
    }
};

TEST_F(RealNetworkTest, AHundredChatsRightBeforeStrikesAndAnswersNeverFreezeARound) {
    Copy a(1), b(2);
    Relay relay(b.connection->ListenPort(), {.delay = 5ms, .jitter = 20ms, .join = 15ms});
    // Each chat a copy hears is answered at once, so that its answer to the
    // strike behind that chat follows a chat too.
    int chats = 0;
    a.view.onChat = [&](const std::string&) { a.Chat("你好5"), ++chats; };
    b.view.onChat = [&](const std::string&) { b.Chat("你好5"), ++chats; };
    Connect(a, b, relay);
    for (int round = 0; chats < 100; ++round) {
        SCOPED_TRACE(round);
        round % 2 ? PlayChattyRound(b, a, chats) : PlayChattyRound(a, b, chats);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(WaitFor([&] { return a.view.chats.size() + b.view.chats.size() >= 100; }));
    for (const Copy* c : {&a, &b})
        for (const std::string& text : c->view.chats)
            EXPECT_TRUE(text == "go294" || text == "我打了246" || text == "你好5") << text;
    EXPECT_EQ(a.game.Match().Score().PlayerWins() + a.game.Match().Score().OpponentWins(),
              b.game.Match().Score().PlayerWins() + b.game.Match().Score().OpponentWins());
}

TEST_F(RealNetworkTest, ChatsPassedOnOneByteAtATimeArriveWhole) {
    Copy a(1), b(2);
    Relay relay(b.connection->ListenPort(), {.delay = 1ms, .piece = 1});
    Connect(a, b, relay);
    const std::string long_text(300, 'x');
    a.Chat("你好，我打了259");
    a.Chat(long_text.c_str());
    a.game.StartRound();
    ASSERT_TRUE(WaitFor([&] { return b.view.chats.size() == 2 && b.game.Peer().ConnectorStarted(); }));
    EXPECT_EQ(b.view.chats[0], "你好，我打了259");
    EXPECT_EQ(b.view.chats[1], long_text);
    EXPECT_EQ(b.view.Count(b.view.own, CellMark::Missed, kGrid9), 0) << "no digit became a strike";
}

TEST_F(RealNetworkTest, APeerThatVanishesIsReportedOnBothSides) {
    Copy a(1), b(2);
    Relay relay(b.connection->ListenPort());
    Connect(a, b, relay);
    relay.GoDead();  // no FIN, no RST: the cable is pulled
    ASSERT_TRUE(WaitFor([&] { return a.closed == 1 && b.closed == 1; }, 5000));
    for (const Copy* c : {&a, &b}) {
        EXPECT_EQ(c->statuses.last(), QStringLiteral("连接已断开！"));
        EXPECT_TRUE(c->connection->Listening());
    }
}

TEST_F(RealNetworkTest, AfterOneSideIsKilledAndRestartedTheTwoFinishAFreshRound) {
    for (bool restartedConnects : {false, true}) {
        SCOPED_TRACE(restartedConnects ? "the restarted copy connects" : "the survivor connects");
        Copy a(1);
        auto b = std::make_unique<Copy>(2);
        {
            Relay relay(b->connection->ListenPort());
            Connect(a, *b, relay);
            int chats = 0;
            PlayChattyRound(a, *b, chats);
            a.game.StartRound();
            b->game.StartRound();
            ASSERT_TRUE(WaitFor([&] { return a.game.Match().Running(); }));
            a.game.PlayerStrike(76);
            b.reset();  // killed mid-round: its connection closes with it
            ASSERT_TRUE(WaitFor([&] { return a.closed == 1; }));
        }
        auto restarted = std::make_unique<Copy>(3);
        if (restartedConnects) {
            Relay relay(a.connection->ListenPort());
            Connect(*restarted, a, relay);
            int chats = 0;
            PlayChattyRound(*restarted, a, chats);
        } else {
            Relay relay(restarted->connection->ListenPort());
            Connect(a, *restarted, relay);
            int chats = 0;
            PlayChattyRound(a, *restarted, chats);
        }
        EXPECT_EQ(restarted->game.Match().Score().PlayerWins() + restarted->game.Match().Score().OpponentWins(), 1);
        EXPECT_EQ(a.game.Match().Score().PlayerWins() + a.game.Match().Score().OpponentWins(), 1)
            << "the match started afresh";
    }
}

// A peer that speaks only the game's first messages, one per write, and
// never introduces itself: it plays the default layout, answers every
// strike, presses start when this side does, misses on its turns, and
// replies at every round's end.
class PlainPeer : public QObject {
public:
    PlainPeer() {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this] { Read(); });
        });
    }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }

    QTcpServer server;
    QTcpSocket* socket = nullptr;
    int heads = 0;
    int nextMiss = 0;
    bool lost = false;
    int rounds = 0;

private:
    void Send(const char* message) {
        socket->write(message);
        socket->flush();
    }
    void Read() {
        buffer += socket->readAll();
        for (int guard = 0; guard < 1000 && !buffer.isEmpty(); ++guard) {
            const char kind = buffer[0];
            const int length = kind == 'K' ? static_cast<int>(net::kIntroductionLength)
                               : kind == '2' ? 3
                               : kind == '0' ? 7
                                             : 1;
            if (buffer.size() < length) return;
            const QByteArray m = buffer.left(length);
            buffer.remove(0, length);
            Handle(m);
        }
    }
    void Handle(const QByteArray& m) {
        switch (m[0]) {
        case '1': Send("1"); break;
        case '2': {
            const int cell = CellOf(m[1] - '0', m[2] - '0');
            if (cell == 76 || cell == 31) {
                if (++heads == 2) {
                    lost = true;
                    Send("07613110");
                    return;
                }
                Send("3");
            } else {
                Send("5");  // this side's strikes in the test never touch a body
            }
            // Its turn: a miss in the empty fifth row of the other side's default layout.
            const QByteArray strike = QByteArray("2") + char('1' + nextMiss++ % 9) + '5';
            Send(strike.constData());
            break;
        }
        case '0':
            if (lost) {  // the winner's reply; the round ends here too
                Send("0761311");
                lost = false;
                heads = 0;
                ++rounds;
            }
            break;
        default: break;  // answers, and the introduction it does not know
        }
    }
    QByteArray buffer;
};

TEST_F(RealNetworkTest, APeerThatSpeaksOnlyTheFirstMessagesPlaysAWholeMatch) {
    Copy a(1);
    PlainPeer plain;
    a.connection->ConnectToPeer(plain.Address());
    ASSERT_TRUE(WaitFor([&] { return a.connection->GameSocketConnected() && plain.socket; }));
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        a.game.StartRound();
        ASSERT_TRUE(WaitFor([&] { return a.game.Match().Running(); }));
        for (int head : {76, 31}) {
            ASSERT_TRUE(WaitFor([&] { return a.game.Match().Turn() == Side::Player; }));
            a.game.PlayerStrike(head);
        }
        ASSERT_TRUE(WaitFor([&] { return plain.rounds == round && !a.game.Match().Running(); }));
    }
    EXPECT_FALSE(a.game.PeerIntroduced());
    EXPECT_EQ(a.view.boxes.shown.back().text, "你赢了，是否再来？");
    EXPECT_EQ(a.view.score, "0   ：   0") << "OK starts a new match";
}

}  // namespace
}  // namespace kestrova::netio

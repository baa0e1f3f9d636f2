/*
 * Drives two or more PeerConnection objects in one process over real loopback sockets and checks
 * roles, listening, message framing, status texts and the handling of lost, silent or refused
 * peers. A Side owns one connection plus a receiver that cuts the incoming bytes into messages,
 * and it records signals and messages for the tests to compare. Everything runs on one thread, so
 * nothing moves until WaitFor or qWait processes events. Later tests replace one end with a bare
 * socket to control exactly how bytes are split and timed. Options such as liveness, quiet time
 * and receiver flags are set before the traffic they are meant to affect.
 */
#include "netio/PeerConnection.h"

#include "net/Inbox.h"
#include "net/Receiver.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/tcp.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <memory>
#include <vector>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kestrova::netio {
namespace {

using net::NetRole;

using namespace std::chrono_literals;

// Upper limit for one wait in milliseconds, not a delay: WaitFor returns as soon as its condition
// holds.
constexpr int kWaitMs = 5000;

// Frames what the connection hands over as the game does, and records each
// message; onMessage sees it first.
struct RecordingReceiver final : net::Receiver {
    // A fresh inbox for each connection, so that half a message from the last peer cannot become
    // the start of the next peer's first one.
    void Connected() override { inbox = NewInbox(); }
    void Receive(std::string_view bytes) override {
        // One read may hold several messages or only part of one: "4" and "237" read together give
        // two rounds of the loop, while an incomplete rest stays in the inbox. Each message is a
        // copy of its own, because Take may run an event loop that enters Receive again and
        // appends to the same inbox.
        inbox.Append(bytes);
        while (const std::optional<std::string> m = inbox.Next()) Take(*m);
    }
    bool Pending() const override { return inbox.WaitsForQuiet(); }
    // Flush settles what the inbox held back for want of more bytes; the loop then takes whatever
    // became readable behind it.
    void FlushPending() override {
        if (const std::optional<std::string> m = inbox.Flush()) Take(*m);
        while (const std::optional<std::string> m = inbox.Next()) Take(*m);
    }
    // Unfinished bytes are dropped here, not flushed, so a peer that leaves in the middle of a
    // message produces none.
    void ConnectionLost() override { inbox = NewInbox(); }
    void Idle() override { ++idles; }
    bool ExpectsHeartbeat() const override { return heartbeat; }
    bool AnswerOwed() const override { return owed; }

    // The lambda reads awaiting each time the inbox asks, so a test can change the flag without
    // replacing the inbox. It holds this, so the receiver must stay at its address while the inbox
    // lives.
    net::Inbox NewInbox() {
        return net::Inbox([this] { return net::Framing{.awaitingAnswer = awaiting}; });
    }
    // A message that onMessage claims by returning true is kept out of messages; tests that count
    // messages rely on that.
    void Take(const std::string& m) {
        if (onMessage && onMessage(m)) return;
        messages.push_back(m);
    }

    // The three flags are answers given to the inbox or to the connection; a test sets them to put
    // this side into a given state of the game.
    bool awaiting = false;
    bool heartbeat = false;
    bool owed = false;
    int idles = 0;
    // Declared after awaiting, so the flag has its value before an inbox that refers to it exists.
    net::Inbox inbox = NewInbox();
    std::vector<std::string> messages;
    // True when it took the message itself.
    std::function<bool(const std::string&)> onMessage;
};

// One side of the game's connection with everything it said recorded.
struct Side {
    // The connection keeps the receiver's address and the lambdas keep this, so a Side must not be
    // moved once it is built. The signals are hooked up before OpenListener is called, which lets
    // a failure to listen show up in statuses.
    explicit Side(quint16 port = 0) : link(std::make_unique<PeerConnection>(port)) {
        link->SetReceiver(&receiver);
        QObject::connect(link.get(), &PeerConnection::StatusText, [this](const QString& t) { statuses << t; });
        QObject::connect(link.get(), &PeerConnection::Connected, [this](NetRole r, const QString& peer) {
            roles.push_back(r);
            peers << peer;
        });
        QObject::connect(link.get(), &PeerConnection::PeerClosed, [this] { ++closed; });
    }
    // Goes through link, so it must be asked before a test resets link.
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(link->ListenPort()); }
    // The empty check matters because last() may not be called on an empty list.
    QString LastStatus() const { return statuses.isEmpty() ? QString() : statuses.last(); }
    // The attempt has ended, in failure or success.
    bool AttemptOver() const { return !link->Attempting(); }

    // Declared before link: members are destroyed in reverse order, so the receiver outlives the
    // connection that points to it. The reference below also needs it to exist first.
    RecordingReceiver receiver;
    std::vector<std::string>& messages = receiver.messages;
    std::unique_ptr<PeerConnection> link;
    QStringList statuses;
    std::vector<NetRole> roles;
    QStringList peers;
    // Tests compare this with an exact number, so a loss reported twice fails as surely as one not
    // reported.
    int closed = 0;
};

// Processes events while it polls, which is what lets both ends of a connection make progress on
// this one thread. Returns false when the time runs out.
bool WaitFor(const std::function<bool()>& done, int ms = kWaitMs) { return QTest::qWaitFor(done, ms); }

// A port nobody listens on right now.
quint16 FreePort() {
    // Port 0 lets the system pick an unused port; probe closes on return, so a connection attempt
    // to that port is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Two sides listening on free ports, A connected out to B.
class PeerConnectionTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests may take both
    // listeners for granted.
    void SetUp() override {
        ASSERT_TRUE(a.link->OpenListener());
        ASSERT_TRUE(b.link->OpenListener());
    }
    // Waits for both ends, since the connecting and the accepting side learn of the connection in
    // separate events.
    void ConnectAToB() {
        a.link->ConnectToPeer(b.Address());
        ASSERT_TRUE(WaitFor([&] { return a.link->GameSocketConnected() && b.link->GameSocketConnected(); }));
    }
    Side a, b;
};

TEST_F(PeerConnectionTest, ConnectingFixesRolesAndShowsBothStatusTexts) {
    EXPECT_EQ(a.link->Role(), NetRole::Unconnected);
    EXPECT_TRUE(a.link->Listening());
    ConnectAToB();
    EXPECT_EQ(a.link->Role(), NetRole::Connector);
    EXPECT_EQ(b.link->Role(), NetRole::Acceptor);
    // The two sides word the same event differently: the connecting side names the peer as the one
    // reached, the accepting side as the one that came in.
    EXPECT_EQ(a.LastStatus(), QStringLiteral("与127.0.0.1成功连接！"));
    EXPECT_EQ(b.LastStatus(), QStringLiteral("127.0.0.1与你成功连接！"));  // mapped IPv4 shown dotted
    EXPECT_EQ(a.peers, QStringList{QStringLiteral("127.0.0.1")});
    EXPECT_EQ(b.peers, QStringList{QStringLiteral("127.0.0.1")});
    // Neither listens any more.
    EXPECT_FALSE(a.link->Listening());
    EXPECT_FALSE(b.link->Listening());
}

TEST_F(PeerConnectionTest, MessagesTravelBothWaysWholeAndApart) {
    ConnectAToB();
    // The answer is sent only after "259" has arrived, so the three messages that follow travel in
    // one direction without a race. The last one carries bytes outside ASCII, which must come
    // through unchanged.
    a.link->Send("259");
    ASSERT_TRUE(WaitFor([&] { return b.messages.size() == 1; }));
    EXPECT_EQ(b.messages[0], "259");
    b.link->Send("4");
    b.link->Send("237");  // may reach A in one read with the answer
    b.link->Send("9\xc4\xe3\xba\xc3");
    ASSERT_TRUE(WaitFor([&] { return a.messages.size() == 3; }));
    EXPECT_EQ(a.messages, (std::vector<std::string>{"4", "237", "9\xc4\xe3\xba\xc3"}));
}

TEST_F(PeerConnectionTest, PeerLeavingIsReportedAndTheOtherCanConnectAgain) {
    ConnectAToB();
    // Destroys only the connection. What the Side recorded can still be read, but link is null
    // from here on.
    a.link.reset();  // A leaves its screen
    ASSERT_TRUE(WaitFor([&] { return b.closed == 1; }));
    EXPECT_EQ(b.LastStatus(), QStringLiteral("对方已关闭！"));
    EXPECT_FALSE(b.link->GameSocketConnected());
    EXPECT_EQ(b.link->Role(), NetRole::Acceptor);  // kept
    // Sending now is dropped and says so.
    b.link->Send("1");
    EXPECT_EQ(b.LastStatus(), QStringLiteral("没有连接或是对方已关闭！"));

    // B connects out to a third copy: it becomes the connecting side.
    Side c;
    ASSERT_TRUE(c.link->OpenListener());
    // The role of the lost connection stays until a new one replaces it: b goes from Acceptor to
    // Connector here, and c, which was dialled, becomes the Acceptor.
    b.link->ConnectToPeer(c.Address());
    ASSERT_TRUE(WaitFor([&] { return b.link->GameSocketConnected() && c.link->GameSocketConnected(); }));
    EXPECT_EQ(b.link->Role(), NetRole::Connector);
    EXPECT_EQ(c.link->Role(), NetRole::Acceptor);
    b.link->Send("1");
    ASSERT_TRUE(WaitFor([&] { return c.messages.size() == 1; }));

    // And once more, after C has gone too.
    c.link.reset();
    ASSERT_TRUE(WaitFor([&] { return b.closed == 2; }));
    Side d;
    ASSERT_TRUE(d.link->OpenListener());
    b.link->ConnectToPeer(d.Address());
    ASSERT_TRUE(WaitFor([&] { return b.link->GameSocketConnected(); }));
    EXPECT_EQ(b.LastStatus(), QStringLiteral("与127.0.0.1成功连接！"));
}

TEST_F(PeerConnectionTest, BothListenAgainOnTheirPortsOnceTheConnectionIsLost) {
    // Read before connecting, because the listeners close once the sides are connected; the
    // numbers are compared after both have reopened.
    const quint16 portA = a.link->ListenPort(), portB = b.link->ListenPort();
    ConnectAToB();
    // Aborting the sockets cuts the link but keeps both connection objects alive, so each side
    // sees a loss and can listen again. Resetting a.link would leave only b to look at.
    for (QTcpSocket* socket : a.link->findChildren<QTcpSocket*>()) socket->abort();
    ASSERT_TRUE(WaitFor([&] { return a.closed == 1 && b.closed == 1; }));
    EXPECT_TRUE(a.link->Listening());
    EXPECT_TRUE(b.link->Listening());
    EXPECT_EQ(a.link->ListenPort(), portA);
    EXPECT_EQ(b.link->ListenPort(), portB);
    // B, which had accepted, now connects out.
    b.link->ConnectToPeer(a.Address());
    ASSERT_TRUE(WaitFor([&] { return a.link->GameSocketConnected() && b.link->GameSocketConnected(); }));
    EXPECT_EQ(a.link->Role(), NetRole::Acceptor);
    EXPECT_EQ(b.link->Role(), NetRole::Connector);
    EXPECT_FALSE(a.link->Listening());
    a.link->Send("5");
    ASSERT_TRUE(WaitFor([&] { return b.messages.size() == 1; }));
}

// Short intervals for the tests of a dead link.
Liveness Quick() {
    Liveness l;
    l.heartbeatInterval = 100ms;
    l.heartbeatTimeout = 400ms;
    l.silentAfter = 150ms;
    l.tick = 25ms;
    return l;
}

TEST_F(PeerConnectionTest, TheGameSocketProbesAnIdleLinkAndGivesUpUnacknowledgedData) {
    ConnectAToB();
    // Socket options belong to one end only, so both are inspected.
    for (Side* side : {&a, &b}) {
        int probed = 0;
        for (QTcpSocket* socket : side->link->findChildren<QTcpSocket*>()) {
            // The connection may own other sockets that are not connected; those are passed over,
            // and probed must end at 1, so that a loop that checked nothing cannot pass.
            if (socket->state() != QAbstractSocket::ConnectedState) continue;
            const int fd = static_cast<int>(socket->socketDescriptor());
            int on = 0, idle = 0, count = 0;
            unsigned userTimeout = 0;
            // getsockopt overwrites n with the length it returned, so n is set again before each
            // call.
            socklen_t n = sizeof on;
            ASSERT_EQ(::getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, &n), 0);
            n = sizeof idle;
            ::getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, &n);
            n = sizeof count;
            ::getsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, &n);
            n = sizeof userTimeout;
            ::getsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeout, &n);
            // TCP_KEEPIDLE counts in seconds and TCP_USER_TIMEOUT in milliseconds, so these are 10
            // s of quiet before the first probe and 25 s for data that is not acknowledged. They
            // must change together with the options the connection sets.
            EXPECT_EQ(on, 1);
            EXPECT_EQ(idle, 10);
            EXPECT_EQ(count, 5);
            EXPECT_EQ(userTimeout, 25000u);
            ++probed;
        }
        EXPECT_EQ(probed, 1);
    }
}

TEST_F(PeerConnectionTest, APeerThatKeepsTheLinkBusyIsGivenUpWhenItFallsSilent) {
    a.link->SetLiveness(Quick());
    b.link->SetLiveness(Quick());
    // Set on b alone. Here a's receiver only counts its Idle calls and sends nothing, so b hears
    // nothing and gives up after 400 ms, while a, expecting no heartbeat, waits until b closes.
    b.receiver.heartbeat = true;  // b's peer would keep the link busy; a never does
    ConnectAToB();
    ASSERT_TRUE(WaitFor([&] { return b.closed == 1; }, 3000));
    EXPECT_EQ(b.LastStatus(), QStringLiteral("连接已断开！"));
    EXPECT_TRUE(b.link->Listening());
    EXPECT_GT(a.receiver.idles, 0) << "a was asked to say something while quiet";
    // The two ends report different texts: b gave the link up by itself, a saw it closed from the
    // other side.
    ASSERT_TRUE(WaitFor([&] { return a.closed == 1; }, 3000));
    EXPECT_EQ(a.LastStatus(), QStringLiteral("对方已关闭！")) << "b closed it";
}

TEST_F(PeerConnectionTest, AnOwedAnswerThatDoesNotComeIsSaidUntilSomethingIsHeard) {
    b.link->SetLiveness(Quick());
    std::vector<int> silent;
    QObject::connect(b.link.get(), &PeerConnection::PeerSilent, [&](int seconds) { silent.push_back(seconds); });
    ConnectAToB();
    // Twice the 150 ms of silentAfter, so a report that ignored AnswerOwed would have come by now.
    QTest::qWait(300);
    EXPECT_TRUE(silent.empty()) << "nothing is owed";
    b.receiver.owed = true;
    ASSERT_TRUE(WaitFor([&] { return !silent.empty(); }, 2000));
    // Reported time starts at 1, which leaves 0 free to mean that the peer was heard again, as
    // checked below.
    EXPECT_GE(silent.back(), 1);
    a.link->Send("5");
    ASSERT_TRUE(WaitFor([&] { return silent.back() == 0; }, 2000));
    EXPECT_TRUE(b.link->GameSocketConnected()) << "a silent peer is no dead link";
}

TEST_F(PeerConnectionTest, EmptyAddressMakesNoAttempt) {
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        a.link->ConnectToPeer(typed);
        EXPECT_EQ(a.LastStatus(), QStringLiteral("请输入对方IP！"));
    }
    // Gives an attempt started by mistake time to report. Two tries must leave exactly two texts:
    // no text about connecting, and no outcome later.
    QTest::qWait(50);
    EXPECT_EQ(a.statuses.size(), 2);
    EXPECT_TRUE(a.roles.empty());
    EXPECT_TRUE(b.roles.empty());
}

// Common start of the failure texts; the tests append the reason in brackets.
const QString kNoConnection = QStringLiteral("没有连接或是对方已关闭！");

TEST_F(PeerConnectionTest, RefusedAttemptSaysSoAndALaterOneWorks) {
    int started = 0, ended = 0;
    QObject::connect(a.link.get(), &PeerConnection::AttemptStarted, [&] { ++started; });
    QObject::connect(a.link.get(), &PeerConnection::AttemptEnded, [&] { ++ended; });
    const quint16 nobody = FreePort();
    a.link->ConnectToPeer(QStringLiteral("127.0.0.1:%1").arg(nobody));
    EXPECT_TRUE(a.link->Attempting());
    // Must change nothing: the list below holds only the texts of the first attempt, and started
    // and ended are both 1, although b would have accepted.
    a.link->ConnectToPeer(b.Address());  // pressed again while it runs: nothing
    ASSERT_TRUE(WaitFor([&] { return a.AttemptOver(); }));
    EXPECT_EQ(a.statuses, (QStringList{QStringLiteral("正在连接 127.0.0.1:%1…").arg(nobody),
                                       kNoConnection + QStringLiteral("（对方拒绝连接）")}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(a.link->Role(), NetRole::Unconnected);
    EXPECT_TRUE(a.link->Listening());
    // A port that is no port, and a send before any connection: quiet.
    a.link->ConnectToPeer(QStringLiteral("127.0.0.1:99999"));
    // An address that cannot be parsed fails before an attempt begins, so started stays at 1.
    EXPECT_EQ(a.LastStatus(), kNoConnection + QStringLiteral("（地址无效）"));
    EXPECT_EQ(started, 1);
    // Cleared so that the silence of Send can be seen. Before the first connection it says
    // nothing, unlike after a peer has left, where it reports the missing connection.
    a.statuses.clear();
    a.link->Send("1");
    EXPECT_TRUE(a.statuses.isEmpty());
    ConnectAToB();
    // A successful attempt ends too: one refused and one connected make 2.
    EXPECT_EQ(ended, 2);
}

TEST_F(PeerConnectionTest, ConnectingToThisCopyItselfIsRefusedAndItKeepsListening) {
    // The same listener is reached by number and by name, since a name only shows where it leads
    // once it is resolved.
    QStringList selves{a.Address()};
    // A bare system may have no hosts file, and then no name for loopback.
    if (!QHostInfo::fromName(QStringLiteral("localhost")).addresses().isEmpty())
        selves << QStringLiteral("localhost:%1").arg(a.link->ListenPort());
    for (const QString& self : selves) {
        a.statuses.clear();
        a.link->ConnectToPeer(self);
        ASSERT_TRUE(WaitFor([&] { return a.AttemptOver(); })) << self.toStdString();
        QTest::qWait(50);  // the other end of the attempt, if it comes, is refused too
        // Checked after the extra wait, so the refusal must still be the last text, and neither
        // end of the connection to itself may have been given a role.
        EXPECT_EQ(a.LastStatus(), QStringLiteral("不能连接本机自己！"));
        EXPECT_EQ(a.link->Role(), NetRole::Unconnected);
        EXPECT_TRUE(a.roles.empty());
        EXPECT_TRUE(a.link->Listening());
    }
    // The real peer still gets in.
    b.link->ConnectToPeer(a.Address());
    ASSERT_TRUE(WaitFor([&] { return a.link->GameSocketConnected() && b.link->GameSocketConnected(); }));
    EXPECT_EQ(a.link->Role(), NetRole::Acceptor);
}

// A loopback listener whose one-place queue is full: further handshakes get
// no answer, as from an address where nobody is.
class Blackhole {
public:
    // Nothing here calls accept, so finished handshakes stay in the queue and keep it full. Any
    // failure returns early with port_ still 0, which Ok reports.
    Blackhole() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 0) != 0)
            return;
        // The socket was bound to port 0, so the port the system chose has to be read back.
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // The first socket takes the one place. The second makes sure that no place is left; it
        // may never connect, so its wait ends after 500 ms and the result is ignored on purpose.
        for (int i = 0; i < 2; ++i) {
            fillers_.push_back(std::make_unique<QTcpSocket>());
            fillers_.back()->connectToHost(QHostAddress::LocalHost, port_);
            WaitFor([&] { return fillers_.back()->state() == QAbstractSocket::ConnectedState; }, 500);
        }
    }
    ~Blackhole() {
        if (fd_ >= 0) ::close(fd_);
    }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    bool Ok() const { return port_ != 0; }

private:
    int fd_ = -1;
    quint16 port_ = 0;
    // Kept open as long as the object lives, so that their connections go on filling the queue.
    std::vector<std::unique_ptr<QTcpSocket>> fillers_;
};

TEST_F(PeerConnectionTest, AnAddressThatNeverAnswersGivesUp) {
    Blackhole nobody;
    ASSERT_TRUE(nobody.Ok());
    a.link->SetConnectTimeout(300ms);
    a.link->ConnectToPeer(nobody.Address());
    ASSERT_TRUE(WaitFor([&] { return a.AttemptOver(); }));
    // Roles are recorded only for a connection that came up, so an entry here means the full queue
    // did not hold the handshake back and the timeout cannot be tested.
    if (!a.roles.empty()) GTEST_SKIP() << "this system completed the handshake anyway";
    EXPECT_EQ(a.LastStatus(), kNoConnection + QStringLiteral("（连接超时）"));
    // A later attempt releases the one that gave up.
    ConnectAToB();
}

TEST_F(PeerConnectionTest, IncomingConnectionWinsOverARunningAttempt) {
    Blackhole nobody;
    ASSERT_TRUE(nobody.Ok());
    // Long enough for b to get in while the attempt is running, and short enough that the 600 ms
    // wait below goes past it: a timeout left over from the dropped attempt would then overwrite
    // the last status.
    a.link->SetConnectTimeout(400ms);
    a.link->ConnectToPeer(nobody.Address());
    b.link->ConnectToPeer(a.Address());
    ASSERT_TRUE(WaitFor([&] { return a.link->GameSocketConnected() && b.link->GameSocketConnected(); }));
    EXPECT_EQ(a.link->Role(), NetRole::Acceptor);
    EXPECT_EQ(b.link->Role(), NetRole::Connector);
    // The dropped attempt never reports back.
    QTest::qWait(600);
    EXPECT_TRUE(a.link->GameSocketConnected());
    EXPECT_EQ(a.LastStatus(), QStringLiteral("127.0.0.1与你成功连接！"));
}

TEST_F(PeerConnectionTest, ThirdComputerIsRefused) {
    ConnectAToB();
    // c opens no listener, which connecting out does not need. Both a and b stopped listening when
    // they connected, so each of their ports refuses it.
    Side c;
    c.link->ConnectToPeer(b.Address());
    ASSERT_TRUE(WaitFor([&] { return c.AttemptOver(); }));
    EXPECT_EQ(c.LastStatus(), kNoConnection + QStringLiteral("（对方拒绝连接）"));
    c.link->ConnectToPeer(QStringLiteral("127.0.0.1:%1").arg(a.link->ListenPort()));
    ASSERT_TRUE(WaitFor([&] { return c.AttemptOver(); }));
    EXPECT_EQ(c.LastStatus(), kNoConnection + QStringLiteral("（对方拒绝连接）"));
    EXPECT_TRUE(c.roles.empty());
    EXPECT_TRUE(a.link->GameSocketConnected() && b.link->GameSocketConnected());
}

TEST(PeerConnectionPort, TakenPortIsReportedAndConnectingOutStillWorks) {
    Side b;
    ASSERT_TRUE(b.link->OpenListener());
    // Asks for the very port b is listening on, so that OpenListener has to fail.
    Side second(b.link->ListenPort());
    EXPECT_FALSE(second.link->OpenListener());
    ASSERT_EQ(second.statuses.size(), 1);
    EXPECT_TRUE(second.LastStatus().contains(QStringLiteral("已被占用")));
    EXPECT_TRUE(second.LastStatus().contains(QStringLiteral("仍可连接对方")));
    // The problem can still be asked for later, in the same words as the status text.
    EXPECT_EQ(second.link->ListenProblem(), second.LastStatus());
    second.link->ConnectToPeer(b.Address());
    ASSERT_TRUE(WaitFor([&] { return second.link->GameSocketConnected(); }));
    EXPECT_EQ(second.link->Role(), NetRole::Connector);
}

TEST(PeerConnectionPort, IPv6LoopbackConnects) {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHostIPv6, 0)) GTEST_SKIP() << "no IPv6 loopback";
    // The probe only shows that the system has an IPv6 loopback; its port is given back before the
    // real test.
    probe.close();
    Side a, b;
    ASSERT_TRUE(b.link->OpenListener());
    // The brackets separate the port from the colons of the address itself.
    a.link->ConnectToPeer(QStringLiteral("[::1]:%1").arg(b.link->ListenPort()));
    ASSERT_TRUE(WaitFor([&] { return a.link->GameSocketConnected() && b.link->GameSocketConnected(); }));
    EXPECT_EQ(a.LastStatus(), QStringLiteral("与::1成功连接！"));
    EXPECT_EQ(b.LastStatus(), QStringLiteral("::1与你成功连接！"));
}

TEST(PeerAddressText, TypedAddressesAndPorts) {
    // Without brackets, more than one colon means a bare IPv6 address: "fe80::1:2" keeps the
    // default port 2000 and its 2 is not read as a port. With a port, "[::1]:2002" gives host
    // "::1" and port 2002. Rows with a null host must be refused, and their port is not compared.
    const struct {
        const char* typed;
        const char* host;  // null: refused
        quint16 port;
    } cases[] = {
        {"192.0.2.7", "192.0.2.7", 2000},
        {" 192.0.2.7:2001 ", "192.0.2.7", 2001},
        {"peer.example", "peer.example", 2000},
        {"peer.example:65535", "peer.example", 65535},
        {"::1", "::1", 2000},
        {"fe80::1:2", "fe80::1:2", 2000},
        {"[::1]", "::1", 2000},
        {"[::1]:2002", "::1", 2002},
        {"[fe80::1%eth0]:2001", "fe80::1%eth0", 2001},  // as the list of players found gives it
        {"host:0", nullptr, 0},
        {"host:65536", nullptr, 0},
        {"host:-1", nullptr, 0},
        {"host:+5", nullptr, 0},
        {"host:", nullptr, 0},
        {":2000", nullptr, 0},
        {"[::1]2000", nullptr, 0},
        {"[::1", nullptr, 0},
        {"[]:2000", nullptr, 0},
    };
    for (const auto& c : cases) {
        const std::optional<PeerAddress> a = ParsePeerAddress(QString::fromUtf8(c.typed));
        ASSERT_EQ(a.has_value(), c.host != nullptr) << c.typed;
        if (!a) continue;
        EXPECT_EQ(a->host, QString::fromUtf8(c.host)) << c.typed;
        EXPECT_EQ(a->port, c.port) << c.typed;
    }
    // An IPv4 address mapped into IPv6 is shown in dotted form; a real IPv6 address stays as it
    // is.
    EXPECT_EQ(PlainAddressText(QHostAddress(QStringLiteral("::ffff:10.1.2.3"))), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(PlainAddressText(QHostAddress(QStringLiteral("::1"))), QStringLiteral("::1"));
}

// A bare socket plays a peer that does not keep to the game's habits.
class RawPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(b.link->OpenListener());
        // Short, so that the tests can wait past it; the pauses of 20 and 30 ms between pieces
        // must stay well below it.
        b.link->SetQuietTime(100ms);
        raw.connectToHost(QHostAddress::LocalHost, b.link->ListenPort());
        ASSERT_TRUE(WaitFor([&] { return b.link->GameSocketConnected(); }));
        // Turns off Nagle's algorithm, so that a small write does not wait for the one before it
        // to be acknowledged and spoil the timing.
        raw.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }
    // flush hands the bytes to the system at once instead of at the next turn of the event loop,
    // so two calls do not merge in the socket's own buffer.
    void Write(const QByteArray& bytes) {
        raw.write(bytes);
        raw.flush();
    }
    Side b;
    QTcpSocket raw;
};

TEST_F(RawPeerTest, SplitMessageIsJoinedAndAStubIsTakenAfterAQuietSpell) {
    // While an answer is awaited, this message is eight characters long, so "0761311" is not yet
    // whole after seven; the pause of 30 ms is too short for it to be taken as a stub.
    b.receiver.awaiting = true;
    Write("0761311");
    QTest::qWait(30);
    Write("0");
    ASSERT_TRUE(WaitFor([&] { return b.messages.size() == 1; }));
    EXPECT_EQ(b.messages[0], "07613110");

    // The pieces "2" and "5907" join to "25907": "259" is whole at once, and "07" is only the
    // start of a longer message, so it is handed over after 100 ms without more bytes.
    b.receiver.awaiting = false;
    Write("2");
    QTest::qWait(30);
    Write("59" "07");
    ASSERT_TRUE(WaitFor([&] { return b.messages.size() == 3; }));
    EXPECT_EQ(b.messages[1], "259");
    EXPECT_EQ(b.messages[2], "07");  // nothing more came: one read
}

TEST_F(RawPeerTest, MessagesKeepComingWhileAHandlerWaitsInABox) {
    bool boxOpen = false;
    std::vector<std::string> duringBox;
    b.receiver.onMessage = [&](const std::string& m) {
        // Tested first, because the handler is entered again from the box's event loop while the
        // outer call still waits in exec.
        if (boxOpen) {
            duringBox.push_back(m);
            return true;
        }
        if (m != "07613110") return false;
        // A modal box runs its own event loop until the player answers.
        boxOpen = true;
        QEventLoop box;
        // Closes the box even if the messages never come, so that a failure ends the test instead
        // of hanging it.
        QTimer::singleShot(kWaitMs, &box, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (duringBox.size() >= 2) box.quit();
        });
        poll.start(10);
        box.exec();
        boxOpen = false;
        return true;
    };
    b.receiver.awaiting = true;
    // The rest comes while the box is open.
    QTimer::singleShot(100, [&] {
        // Changed before the write: with no answer awaited, the seven characters of "0053402" are
        // a whole message and nothing waits for an eighth.
        b.receiver.awaiting = false;
        Write("0053402");
    });
    QTimer::singleShot(200, [&] { Write("9ok"); });
    Write("07613110");
    ASSERT_TRUE(WaitFor([&] { return duringBox.size() == 2 && !boxOpen; }));
    EXPECT_EQ(duringBox, (std::vector<std::string>{"0053402", "9ok"}));
}

TEST_F(RawPeerTest, PeerThatLeavesMidMessageLeavesNoMessage) {
    // "4" is a whole message by itself, while "076" only begins one.
    Write("4" "076");
    QTest::qWait(20);
    raw.disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return b.closed == 1; }));
    // Well past the 100 ms of quiet: a flush still pending after the close would have delivered
    // "076" by now.
    QTest::qWait(250);  // past the quiet spell
    EXPECT_EQ(b.messages, std::vector<std::string>{"4"});
    EXPECT_EQ(b.LastStatus(), QStringLiteral("对方已关闭！"));
}

TEST_F(RawPeerTest, FloodOfBytesIsSurvivedAndTheScreenStaysResponsive) {
    QByteArray noise;
    noise.reserve(1 << 20);
    quint32 x = 12345;
    // A fixed seed makes the noise the same in every run. The index comes from the top bits, as
    // the low bits of such a generator repeat quickly; modulo 9 it reaches each of the nine bytes
    // of the literal but not its closing null.
    for (int i = 0; i < (1 << 20); ++i) {
        x = x * 1664525u + 1013904223u;
        noise.append(static_cast<char>("0123459x\xff"[(x >> 24) % 9]));
    }
    for (int round = 0; round < 4; ++round) Write(noise);
    // After 4 MiB of noise comes 1 MiB of one repeated byte, so the reader also meets a long run
    // with no change in it.
    Write(QByteArray(1 << 20, '5'));
    // A timer of this side still fires while the bytes pour in.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    ASSERT_TRUE(WaitFor([&] { return raw.bytesToWrite() == 0; }, 20000));
    raw.disconnectFromHost();
    ASSERT_TRUE(WaitFor([&] { return b.closed == 1; }, 20000));
    // The timer shares the event loop with the reading, so a tick proves that the loop was not
    // held until the last byte.
    EXPECT_GT(ticks, 0);
    EXPECT_GT(b.messages.size(), 1000u);
    // However the noise falls, no single message may grow past 2049 bytes.
    for (const std::string& m : b.messages) EXPECT_LE(m.size(), 1 + 2048u);
}

TEST_F(RawPeerTest, PeerThatSendsNothingJustWaits) {
    // Three quiet times long: with no bytes held back, the quiet spell must not produce an empty
    // message.
    QTest::qWait(300);
    EXPECT_TRUE(b.messages.empty());
    EXPECT_TRUE(b.link->GameSocketConnected());
    b.link.reset();  // leaving works
    ASSERT_TRUE(WaitFor([&] { return raw.state() == QAbstractSocket::UnconnectedState; }));
}

}  // namespace
}  // namespace kestrova::netio

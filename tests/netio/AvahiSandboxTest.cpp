// The finder against real avahi-daemons, on a network of two namespaces
// that this test makes and deletes: nothing is announced or browsed
// anywhere else. Skipped, with the reason, where the sandbox cannot be had.
#include "AvahiSandbox.h"
#include "netio/AvahiPeerFinder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace kestrova::netio {
namespace {

constexpr int kFindMs = 15000;  // how long seeing another copy come or go may take

// Every finder of this program is on side A's bus.
const bool kOnSandboxBus = [] {
    // The address depends only on the process id and the side, so it is known before any sandbox
    // exists and stays the same for the sandbox of every test in this run.
    return setenv("DBUS_SYSTEM_BUS_ADDRESS", qPrintable(AvahiSandbox::BusAddress(AvahiSandbox::A)), 1) == 0;
}();

// The result points into peers and lasts no longer than that list. Callers passing a temporary
// only test it for null or copy the peer within the same statement.
const FoundPeer* Named(const QList<FoundPeer>& peers, const QString& name) {
    for (const FoundPeer& p : peers)
        if (p.name == name) return &p;
    return nullptr;
}

// The other copy, on side B: what it reports, line by line.
struct Probe {
    // process is null when the probe could not be started, which is why both readers below check
    // it.
    Probe(AvahiSandbox& sandbox, const QString& name, quint16 port)
        : process(sandbox.Run(AvahiSandbox::B, QStringLiteral(KESTROVA_FINDER_PROBE),
                              {name, QString::number(port)})) {}
    // Reading takes the text out of the process, so it is kept in output: a line that came during
    // an earlier wait is still found later. The whole line must match.
    bool Saw(const QString& line) {
        if (process) output += QString::fromUtf8(process->readAllStandardOutput());
        return output.split(u'\n').contains(line);
    }
    // For lines whose end the test cannot know, such as the id after "left ".
    bool SawStarting(const QString& start) {
        if (process) output += QString::fromUtf8(process->readAllStandardOutput());
        for (const QString& l : output.split(u'\n'))
            if (l.startsWith(start)) return true;
        return false;
    }
    QProcess* process;
    QString output;
};

class AvahiSandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kOnSandboxBus);
        sandbox = std::make_unique<AvahiSandbox>();
        // GTEST_SKIP returns from SetUp, and the test body is then not run. Asked before Problem,
        // because an unavailable sandbox is no failure.
        if (!sandbox->Unavailable().isEmpty()) GTEST_SKIP() << sandbox->Unavailable().toStdString();
        ASSERT_TRUE(sandbox->Problem().isEmpty()) << sandbox->Problem().toStdString();
    }
    void Up(AvahiSandbox::Side side) {
        // The bus comes first, and if it fails the daemon is not tried, so the message printed is
        // about the bus.
        ASSERT_TRUE(sandbox->StartBus(side) && sandbox->StartDaemon(side)) << sandbox->Problem().toStdString();
    }
    std::unique_ptr<AvahiSandbox> sandbox;
};

TEST_F(AvahiSandboxTest, TwoHostsFindEachOtherAndSeeTheOtherLeave) {
    Up(AvahiSandbox::A);
    Up(AvahiSandbox::B);
    AvahiPeerFinder a(QStringLiteral("甲 @ a"));
    a.StartAnnouncing(2000);
    Probe b(*sandbox, QStringLiteral("乙 @ b"), 2001);
    ASSERT_TRUE(b.process);

    ASSERT_TRUE(QTest::qWaitFor([&] { return Named(a.Peers(), QStringLiteral("乙 @ b")); }, kFindMs));
    // Copied, because the peer leaves the list later while its id is still needed to check the
    // PeerLeft signal.
    const FoundPeer seen = *Named(a.Peers(), QStringLiteral("乙 @ b"));
    EXPECT_EQ(seen.port, 2001);
    EXPECT_EQ(seen.version, PeerFinder::kProtocolVersion);
    EXPECT_EQ(seen.hostName, AvahiSandbox::HostName(AvahiSandbox::B) + QStringLiteral(".local"));
    // Seen over IPv4 and IPv6 alike, shown by its IPv4 address.
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.Peers().value(0).address == AvahiSandbox::Address(AvahiSandbox::B); }, kFindMs))
        << a.Peers().value(0).AddressText().toStdString();
    // The probe writes version, address with port, and name, so this one line checks everything B
    // learned about A.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.Saw(QStringLiteral("peer 1 169.254.77.1:2000 甲 @ a")); }, kFindMs))
        << b.output.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.AnnouncedName() == QStringLiteral("甲 @ a"); }, kFindMs));
    EXPECT_EQ(a.Peers().size(), 1);  // never itself

    // Attached before the probe is told to stop, so the departure cannot slip by unseen.
    QSignalSpy left(&a, &PeerFinder::PeerLeft);
    // This only ends the probe's announcement. The probe keeps running, and so can still report
    // A's departure at the end.
    b.process->write("stop\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return left.count() == 1; }, kFindMs));
    EXPECT_EQ(left.at(0).at(0).toULongLong(), seen.id);
    EXPECT_TRUE(a.Peers().isEmpty());

    a.StopAnnouncing();
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.SawStarting(QStringLiteral("left ")); }, kFindMs)) << b.output.toStdString();
}

TEST_F(AvahiSandboxTest, ASecondCopyOnTheSameHostIsListedButNeverItself) {
    Up(AvahiSandbox::A);
    AvahiPeerFinder first(QStringLiteral("丙 @ a"));
    // On the heap so that it can be destroyed in the middle of the test. Both finders ask for the
    // same name on one host, which forces a collision.
    auto second = std::make_unique<AvahiPeerFinder>(QStringLiteral("丙 @ a"));
    first.StartAnnouncing(2000);
    second->StartAnnouncing(2001);
    // An empty name means not announced yet, so both must be there before they are compared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first.AnnouncedName().isEmpty() && !second->AnnouncedName().isEmpty(); },
                                kFindMs));
    EXPECT_NE(first.AnnouncedName(), second->AnnouncedName());  // one of them took "丙 @ a #2"

    ASSERT_TRUE(QTest::qWaitFor([&] { return Named(first.Peers(), second->AnnouncedName()); }, kFindMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Named(second->Peers(), first.AnnouncedName()); }, kFindMs));
    // Time for a wrong extra entry, such as the finder itself, to turn up before the sizes are
    // checked.
    QTest::qWait(500);
    EXPECT_EQ(first.Peers().size(), 1);
    EXPECT_EQ(second->Peers().size(), 1);
    // The port tells the copies apart whichever of them had to take the other name.
    EXPECT_EQ(first.Peers()[0].port, 2001);

    QSignalSpy left(&first, &PeerFinder::PeerLeft);
    // Destroyed without StopAnnouncing: the destructor alone must withdraw the announcement.
    second.reset();  // the screen closes
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.count() == 1 && first.Peers().isEmpty(); }, kFindMs));
}

TEST_F(AvahiSandboxTest, AHostileAnnouncementIsShownCleanAndOtherServicesNotAtAll) {
    Up(AvahiSandbox::A);
    Up(AvahiSandbox::B);
    // This finder never announces. Browsing does not depend on StartAnnouncing.
    AvahiPeerFinder a(QStringLiteral("甲 @ a"));
    const QString publish = AvahiSandbox::Tool("avahi-publish");
    sandbox->Run(AvahiSandbox::B, publish, {"-s", "Other", "_other._tcp", "2003", "v=1"});
    // The name carries a bell, an escape sequence, a line break, a right-to-left override and a
    // delete character. The version is forty nines, far beyond any integer type, and "junk" is an
    // entry without a value.
    sandbox->Run(AvahiSandbox::B, publish,
                 {"-s", QString::fromUtf8("Evil\a\x1b[2J\nName\xe2\x80\xae\x7f"), PeerFinder::kServiceType, "2002",
                  "v=" + QString(40, u'9'), "junk"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a.Peers().isEmpty(); }, kFindMs));
    const FoundPeer p = a.Peers()[0];
    // Only the unprintable characters are dropped. The "[2J" that followed the escape is ordinary
    // text and stays.
    EXPECT_EQ(p.name, QStringLiteral("Evil[2JName"));
    // A version that cannot be read as a number in range counts as 0, and the peer is listed all
    // the same.
    EXPECT_EQ(p.version, 0);
    EXPECT_EQ(p.port, 2002);
    QTest::qWait(1000);
    EXPECT_EQ(a.Peers().size(), 1);
}

TEST_F(AvahiSandboxTest, ABusAndADaemonThatComeLaterArePickedUpAndADaemonThatGoesIsNoticed) {
    Up(AvahiSandbox::B);
    Probe b(*sandbox, QStringLiteral("乙 @ b"), 2001);
    AvahiPeerFinder a(QStringLiteral("甲 @ a"));
    // Asked for while there is no bus. The request has to be remembered, since the test does not
    // repeat it when bus and daemon appear.
    a.StartAnnouncing(2000);
    EXPECT_EQ(a.ResponderState(), PeerFinder::Responder::NoSystemBus);

    ASSERT_TRUE(sandbox->StartBus(AvahiSandbox::A)) << sandbox->Problem().toStdString();
    // The finder may have only just looked, so a full retry interval is allowed on top of the
    // usual time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.ResponderState() == PeerFinder::Responder::NoDaemon; },
                                AvahiPeerFinder::kRetryMs + kFindMs));
    ASSERT_TRUE(sandbox->StartDaemon(AvahiSandbox::A)) << sandbox->Problem().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Named(a.Peers(), QStringLiteral("乙 @ b")); }, kFindMs));
    EXPECT_EQ(a.ResponderState(), PeerFinder::Responder::Available);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.Saw(QStringLiteral("peer 1 169.254.77.1:2000 甲 @ a")); }, kFindMs))
        << b.output.toStdString();

    sandbox->StopDaemon(AvahiSandbox::A);
    // A's bus is still running, so the state falls back to NoDaemon and not to NoSystemBus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.ResponderState() == PeerFinder::Responder::NoDaemon; }, kFindMs));
    EXPECT_TRUE(a.Peers().isEmpty());
    EXPECT_TRUE(a.AnnouncedName().isEmpty());

    // A new daemon on the same bus: browsing and announcing must both resume without any call on
    // the finder.
    ASSERT_TRUE(sandbox->StartDaemon(AvahiSandbox::A)) << sandbox->Problem().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Named(a.Peers(), QStringLiteral("乙 @ b")); }, kFindMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.AnnouncedName() == QStringLiteral("甲 @ a"); }, kFindMs));
}

}  // namespace
}  // namespace kestrova::netio

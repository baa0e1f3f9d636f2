// The scripted finder keeps the real one's promises that the screen's tests
// lean on: signals only from the event loop, a known id changes rather than
// appears again, and a responder that goes takes every peer with it.
#include "tests/doubles/ScriptedPeerFinder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kestrova::netio {
namespace {

TEST(ScriptedPeerFinder, KeepsTheFindersPromises) {
    ScriptedPeerFinder finder;
    QSignalSpy appeared(&finder, &PeerFinder::PeerAppeared);
    QSignalSpy changed(&finder, &PeerFinder::PeerChanged);
    QSignalSpy left(&finder, &PeerFinder::PeerLeft);
    FoundPeer p;
    p.id = 7;
    p.name = QStringLiteral("乙 @ b");
    finder.Appear(p);
    EXPECT_EQ(appeared.count(), 0);  // not from inside the call
    EXPECT_EQ(finder.Peers().size(), 1);
    p.port = 2001;
    finder.Appear(p);
    finder.SetResponder(PeerFinder::Responder::NoDaemon);
    EXPECT_TRUE(finder.Peers().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return left.count() == 1; }, 1000));
    EXPECT_EQ(appeared.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(left.at(0).at(0).toULongLong(), 7u);

    finder.StartAnnouncing(2000);
    EXPECT_EQ(finder.announcedPort, 2000);
    EXPECT_FALSE(finder.AnnouncedName().isEmpty());
    finder.StopAnnouncing();
    EXPECT_TRUE(finder.AnnouncedName().isEmpty());
}

}  // namespace
}  // namespace kestrova::netio

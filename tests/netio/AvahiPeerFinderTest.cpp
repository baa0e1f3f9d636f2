// The Avahi finder where no responder can be had, and the addresses it
// reports. No test here reaches the machine's own bus: every finder in this
// program looks for a bus that is not there.
#include "netio/AvahiPeerFinder.h"

#include <avahi-common/address.h>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>

#include <cstdlib>

namespace kestrova::netio {
namespace {

// Set while the program's globals are initialised, before any test can build a finder, and with
// overwrite on, so a bus address inherited from the environment does not win. The flag is true
// when setenv succeeded.
const bool kNoBus = [] {
    return setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kestrova-test/system_bus_socket", 1) == 0;
}();

TEST(AvahiPeerFinder, WithoutABusItSaysSoAndKeepsTrying) {
    ASSERT_TRUE(kNoBus);
    AvahiPeerFinder finder(QStringLiteral("测试 @ here"));
    QSignalSpy changed(&finder, &PeerFinder::ResponderChanged);
    EXPECT_EQ(finder.ResponderState(), PeerFinder::Responder::NoSystemBus);
    EXPECT_FALSE(PeerFinder::ResponderHint(finder.ResponderState()).isEmpty());
    finder.StartAnnouncing(2000);
    EXPECT_TRUE(finder.AnnouncedName().isEmpty());
    EXPECT_TRUE(finder.Peers().isEmpty());
    // A retry finds no bus either, quietly.
    QTest::qWait(AvahiPeerFinder::kRetryMs + 200);
    EXPECT_EQ(finder.ResponderState(), PeerFinder::Responder::NoSystemBus);
    // The spy is attached after construction, so this covers StartAnnouncing and the retry:
    // finding the same state again must not count as a change.
    EXPECT_EQ(changed.count(), 0);
    finder.StopAnnouncing();
}

TEST(AvahiPeerFinder, HintsNameWhatIsMissing) {
    EXPECT_TRUE(PeerFinder::ResponderHint(PeerFinder::Responder::Available).isEmpty());
    EXPECT_EQ(PeerFinder::ResponderHint(PeerFinder::Responder::NoDaemon),
              QStringLiteral("没有找到 Avahi 服务（avahi-daemon 未运行）"));
    for (auto r : {PeerFinder::Responder::NoSystemBus, PeerFinder::Responder::Failed}) {
        const QString hint = PeerFinder::ResponderHint(r);
        EXPECT_FALSE(hint.isEmpty());
        EXPECT_FALSE(hint.contains(u'\n'));
    }
}

AvahiAddress V4(const char* text) {
    AvahiAddress a{};
    // proto says which member of the data union holds the address, so it has to match the member
    // inet_pton fills.
    a.proto = AVAHI_PROTO_INET;
    inet_pton(AF_INET, text, &a.data.ipv4.address);
    return a;
}

AvahiAddress V6(const char* text) {
    AvahiAddress a{};
    a.proto = AVAHI_PROTO_INET6;
    inet_pton(AF_INET6, text, a.data.ipv6.address);
    return a;
}

TEST(AvahiPeerFinder, AddressesAsTheAddressBoxTakesThem) {
    const int lo = static_cast<int>(if_nametoindex("lo"));
    ASSERT_GT(lo, 0);
    struct Case {
        AvahiAddress address;
        int interface;
        QString text;
    };
    // The interface is passed every time but shows up only for link-local addresses: 2001:db8::1
    // on lo stays without a zone, while fe80::1 on lo gets %lo. An index that has no name is
    // written as the number itself. IPv6 addresses are bracketed to keep their colons apart from
    // the port's.
    const Case cases[] = {
        {V4("192.0.2.7"), lo, QStringLiteral("192.0.2.7:2000")},
        {V6("2001:db8::1"), lo, QStringLiteral("[2001:db8::1]:2000")},
        {V6("fe80::1"), lo, QStringLiteral("[fe80::1%lo]:2000")},
        {V6("fe80::1"), 999999, QStringLiteral("[fe80::1%999999]:2000")},  // no such interface here
    };
    for (const Case& c : cases) {
        FoundPeer p;
        p.address = AvahiPeerFinder::ToHostAddress(c.address, c.interface);
        p.port = 2000;
        EXPECT_EQ(p.AddressText(), c.text);
    }
    // An address of neither family has to become a null QHostAddress, even with a valid interface.
    AvahiAddress unknown{};
    unknown.proto = AVAHI_PROTO_UNSPEC;
    EXPECT_TRUE(AvahiPeerFinder::ToHostAddress(unknown, lo).isNull());
}

}  // namespace
}  // namespace kestrova::netio

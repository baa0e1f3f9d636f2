#include "net/Inbox.h"
#include "net/Wire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova::net {
namespace {

using Messages = std::vector<std::string>;

// Every message that comes off now, then, when quiet, what a quiet spell gives.
Messages Drain(Inbox& inbox, bool quiet = true) {
    Messages out;
    for (int guard = 0; guard < 10000; ++guard) {
        std::optional<std::string> m = inbox.Next();
        if (!m && quiet && inbox.WaitsForQuiet()) m = inbox.Flush();
        if (!m) break;
        out.push_back(*m);
    }
    return out;
}

// The bytes of a stream cut into pieces at two points; what comes off after
// each piece, and after a quiet spell at the end.
Messages Cut(const std::string& stream, std::size_t cut, std::size_t cut2, const Framing& state) {
    Inbox inbox([&] { return state; });
    Messages got;
    for (const std::string_view piece : {std::string_view(stream).substr(0, cut),
                                         std::string_view(stream).substr(cut, cut2 - cut),
                                         std::string_view(stream).substr(cut2)}) {
        inbox.Append(piece);
        for (const std::string& m : Drain(inbox, false)) got.push_back(m);
    }
    for (const std::string& m : Drain(inbox)) got.push_back(m);
    return got;
}

TEST(Inbox, JoinedMessagesComeOffOneByOneAndAPlainChatAfterAQuietSpell) {
    Inbox inbox;
    // An answer and the next strike back to back, a start and a chat line.
    inbox.Append("4" "237" "1" "9hi 2 3");
    EXPECT_EQ(Drain(inbox, false), (Messages{"4", "237", "1"}));
    EXPECT_TRUE(inbox.WaitsForQuiet()) << "a chat without its length may still grow";
    inbox.Append(" 4");  // the rest of it
    EXPECT_EQ(Drain(inbox), (Messages{"9hi 2 3 4"}));
    EXPECT_FALSE(inbox.Pending());
}

TEST(Inbox, RoundOverLengthFollowsTheOutstandingStrike) {
    Framing state{.awaitingAnswer = true};
    Inbox inbox([&] { return state; });
    inbox.Append("07613110" "5");
    EXPECT_EQ(inbox.Next(), "07613110");
    state.awaitingAnswer = false;
    inbox.Append("0053402" "1");
    EXPECT_EQ(Drain(inbox, false), (Messages{"5", "0053402", "1"}));
}

TEST(Inbox, FromAPlainPeerAnIncompleteMessageIsTakenAsOneReadAfterAQuietSpell) {
    Inbox inbox([] { return Framing{.awaitingAnswer = true}; });
    inbox.Append("0761311");  // one byte short of the loss-flagged answer
    EXPECT_FALSE(inbox.Next());
    EXPECT_TRUE(inbox.WaitsForQuiet());
    EXPECT_EQ(inbox.Flush(), "0761311");
    EXPECT_FALSE(inbox.Pending());

    inbox.Append("2");
    EXPECT_FALSE(inbox.Next());
    inbox.Append("5");
    EXPECT_FALSE(inbox.Next());
    inbox.Append("9");
    EXPECT_EQ(inbox.Next(), "259");
    EXPECT_FALSE(inbox.Flush());
}

TEST(Inbox, FromAnIntroducedPeerNothingIsTakenBeforeItsEnd) {
    Inbox inbox([] { return Framing{.peerIntroduced = true}; });
    inbox.Append("25");
    EXPECT_FALSE(inbox.Next());
    EXPECT_FALSE(inbox.WaitsForQuiet()) << "however long it takes";
    EXPECT_FALSE(inbox.Flush());
    inbox.Append("9" "C0003abc" "H");
    EXPECT_EQ(Drain(inbox), (Messages{"259", "C0003abc", "H"}));
}

TEST(Inbox, BufferOfNoKnownKindIsThrownAway) {
    Inbox inbox;
    inbox.Append("x1234");
    EXPECT_FALSE(inbox.Next());
    EXPECT_FALSE(inbox.Pending());
    inbox.Append("4" "\xff" "3");
    EXPECT_EQ(inbox.Next(), "4");
    EXPECT_FALSE(inbox.Next());
    EXPECT_FALSE(inbox.Pending());
    // A framed chat longer than any chat of ours, or with no digits for its length.
    for (const char* bad : {"C9999", "C20x1abc", "C2049"}) {
        inbox.Append(bad);
        EXPECT_FALSE(inbox.Next()) << bad;
        EXPECT_FALSE(inbox.Pending()) << bad;
    }
}

TEST(Inbox, PlainStreamCutAtEveryPositionGivesTheSameMessages) {
    // One whole round end as the loser sees it, plus chat and answers, on
    // the side that has no strike out.
    const Messages sent = {"1", "237", "0761311", "4", "5", "3", "291", "0053402", "1", "9\xc4\xe3\xba\xc3"};
    std::string stream;
    for (const std::string& m : sent) stream += m;
    for (std::size_t cut = 0; cut <= stream.size(); ++cut)
        for (std::size_t cut2 = cut; cut2 <= stream.size(); ++cut2)
            EXPECT_EQ(Cut(stream, cut, cut2, {}), sent) << "cut at " << cut << " and " << cut2;
}

// Between two copies every chat carries its length: a chat never takes the
// message behind it, and a chat's digits never become a move, wherever the
// stream is cut.
TEST(Inbox, IntroducedStreamCutAtEveryPositionGivesTheSameMessages) {
    const Messages sent = {EncodeIntroduction({1, 0x1234abcd, 0, 0, 0}), EncodeFramedChat("go294", 2048), "291",
                           EncodeFramedChat("\xc4\xe3\xba\xc3" "5", 2048), "4", "H", EncodeFramedChat("", 2048),
                           "1", EncodeFramedChat("0761311", 2048), "0053402"};
    std::string stream;
    for (const std::string& m : sent) stream += m;
    for (std::size_t cut = 0; cut <= stream.size(); ++cut)
        for (std::size_t cut2 = cut; cut2 <= stream.size(); ++cut2)
            ASSERT_EQ(Cut(stream, cut, cut2, {.peerIntroduced = true}), sent) << "cut at " << cut << " and " << cut2;
}

TEST(Inbox, SingleBytesArriveAsThePeerMeantThem) {
    Inbox inbox([] { return Framing{.awaitingAnswer = true, .peerIntroduced = true}; });
    Messages got;
    for (char c : EncodeFramedChat("\xc4\xe3" "259", 2048) + "07613110") {
        inbox.Append(std::string(1, c));
        for (const std::string& m : Drain(inbox)) got.push_back(m);
    }
    EXPECT_EQ(got, (Messages{EncodeFramedChat("\xc4\xe3" "259", 2048), "07613110"}));
}

// A plain peer's chat may come in one read with the message this side waits
// for: that message at its end is split off, and nothing else is.
TEST(Inbox, APlainChatGivesBackTheMessageThisSideWaitsForAtItsEnd) {
    struct Case {
        const char* name;
        Framing state;
        std::string bytes;
        Messages messages;
    };
    const Framing answer{.awaitingAnswer = true}, strike{.awaitingStrike = true};
    const Case cases[] = {
        {"answer", answer, "9你好5", {"9你好", "5"}},
        {"head", answer, "9ok3", {"9ok", "3"}},
        {"last head", answer, "9ok07613110", {"9ok", "07613110"}},
        {"strike", strike, "9我打了246", {"9我打了", "246"}},
        {"no strike is due", answer, "9我打了246", {"9我打了246"}},
        {"no answer is due", strike, "9你好5", {"9你好5"}},
        {"not a strike", strike, "9x209", {"9x209"}},
        {"nothing waited for", {}, "9hi 5", {"9hi 5"}},
        {"only the chat kind", answer, "95", {"95"}},
    };
    for (const Case& c : cases) {
        Inbox inbox([&] { return c.state; });
        inbox.Append(c.bytes);
        EXPECT_EQ(Drain(inbox), c.messages) << c.name;
    }
}

TEST(Inbox, FloodStaysWithinBounds) {
    Inbox inbox;
    const std::string chunk(4096, 'x');
    inbox.Append("9");
    for (int i = 0; i < 100; ++i) inbox.Append(chunk);
    EXPECT_LE(inbox.Size(), Inbox::kMaxBuffered);
    const std::optional<std::string> chat = inbox.Next();  // it can grow no further
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->size(), 1 + Inbox::kMaxChatText);
    EXPECT_FALSE(inbox.Pending());
}

}  // namespace
}  // namespace kestrova::net

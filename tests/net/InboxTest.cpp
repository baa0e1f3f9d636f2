#include "net/Inbox.h"
#include "net/Wire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova::net {
namespace {

// Every message that comes off now, then what a flush after a quiet spell gives.
std::vector<std::string> Drain(Inbox& inbox, bool flush = true) {
    std::vector<std::string> out;
    for (int guard = 0; guard < 10000 && inbox.Pending(); ++guard) {
        std::optional<std::string> m = inbox.Next();
        if (!m) break;
        out.push_back(*m);
    }
    if (flush)
        if (std::optional<std::string> rest = inbox.Flush()) out.push_back(*rest);
    return out;
}

using Messages = std::vector<std::string>;

TEST(Inbox, JoinedMessagesComeOffOneByOne) {
    bool awaiting = false;
    Inbox inbox([&] { return awaiting; });
    // An answer and the next strike back to back, a start and a chat line.
    inbox.Append("4" "237" "1" "9hi 2 3");
    EXPECT_EQ(Drain(inbox, false), (Messages{"4", "237", "1", "9hi 2 3"}));
    EXPECT_FALSE(inbox.Pending());
}

TEST(Inbox, RoundOverLengthFollowsTheOutstandingStrike) {
    bool awaiting = true;
    Inbox inbox([&] { return awaiting; });
    inbox.Append("07613110" "5");
    EXPECT_EQ(inbox.Next(), "07613110");
    awaiting = false;
    inbox.Append("0053402" "1");
    EXPECT_EQ(Drain(inbox, false), (Messages{"5", "0053402", "1"}));
}

TEST(Inbox, IncompleteControlMessageWaitsThenFlushesAsOneRead) {
    bool awaiting = true;
    Inbox inbox([&] { return awaiting; });
    inbox.Append("0761311");  // one byte short of the loss-flagged answer
    EXPECT_FALSE(inbox.Next());
    EXPECT_TRUE(inbox.Pending());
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

TEST(Inbox, BufferOfNoKnownKindIsThrownAway) {
    Inbox inbox;
    inbox.Append("x1234");
    EXPECT_FALSE(inbox.Next());
    EXPECT_FALSE(inbox.Pending());
    inbox.Append("4" "\xff" "3");
    EXPECT_EQ(inbox.Next(), "4");
    EXPECT_FALSE(inbox.Next());
    EXPECT_FALSE(inbox.Pending());
}

TEST(Inbox, StreamCutAtEveryPositionGivesTheSameMessages) {
    // One whole round end as the loser sees it, plus chat and answers, on
    // the side that has no strike out.
    const Messages sent = {"1", "237", "0761311", "4", "5", "3", "291", "0053402", "1", "9\xc4\xe3\xba\xc3"};
    std::string stream;
    for (const std::string& m : sent) stream += m;
    // A chat text is everything there is, so cuts stop where the chat begins.
    const std::size_t chatStart = stream.size() - sent.back().size();
    for (std::size_t cut = 0; cut <= chatStart; ++cut) {
        for (std::size_t cut2 = cut; cut2 <= chatStart; ++cut2) {
            Inbox inbox;
            Messages got;
            for (const std::string_view piece :
                 {std::string_view(stream).substr(0, cut), std::string_view(stream).substr(cut, cut2 - cut),
                  std::string_view(stream).substr(cut2)}) {
                inbox.Append(piece);
                for (const std::string& m : Drain(inbox, false)) got.push_back(m);
            }
            for (const std::string& m : Drain(inbox)) got.push_back(m);
            EXPECT_EQ(got, sent) << "cut at " << cut << " and " << cut2;
        }
    }
}

TEST(Inbox, SingleBytesArriveAsThePeerMeantThem) {
    bool awaiting = true;
    Inbox inbox([&] { return awaiting; });
    Messages got;
    for (char c : std::string("07613110")) {
        inbox.Append(std::string(1, c));
        for (const std::string& m : Drain(inbox, false)) got.push_back(m);
    }
    EXPECT_EQ(got, (Messages{"07613110"}));
    const std::optional<Message> m = Decode(got[0]);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->lossFlag);
}

TEST(Inbox, FloodStaysWithinBounds) {
    Inbox inbox;
    const std::string chunk(4096, 'x');
    inbox.Append("9");
    for (int i = 0; i < 100; ++i) inbox.Append(chunk);
    EXPECT_LE(inbox.Size(), Inbox::kMaxBuffered);
    const std::optional<std::string> chat = inbox.Next();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->size(), 1 + Inbox::kMaxChatText);
    EXPECT_FALSE(inbox.Pending());
}

}  // namespace
}  // namespace kestrova::net

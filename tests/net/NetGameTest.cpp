// Two network games wired to each other in memory: whole rounds and matches
// without a socket.
#include "net/NetGame.h"
#include "tests/doubles/RecordingView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kestrova::net {
namespace {


struct FakeNetView final : RecordingView<NetView> {
    std::vector<std::string> chats;
    void ShowPeerChat(const std::string& gbkText) override { chats.push_back(gbkText); }
};

// One read of the socket, then a quiet spell: whatever is left counts as one message.
void Deliver(NetGame& game, const std::string& bytes) {
    game.Receive(bytes);
    game.FlushPending();
}

// Each side's messages wait in the other side's queue until the test pumps them.
struct MemoryLink final : Link {
    NetRole role = NetRole::Unconnected;
    bool connected = false;
    std::deque<std::string>* peerQueue = nullptr;
    std::vector<std::string> sent;

    NetRole Role() const override { return role; }
    bool GameSocketConnected() const override { return connected; }
    void Send(const std::string& m) override {
        if (!connected) return;
        sent.push_back(m);
        peerQueue->push_back(m);
    }
};

struct Side {
    explicit Side(std::uint64_t copy) : game(view, link, copy) {}
    FakeNetView view;
    MemoryLink link;
    NetGame game;
    std::deque<std::string> queue;
};

// The default layout: heads on 76 and 31, both nose up.
constexpr int kHead1 = 76, kHead2 = 31;
const int kMiss = CellOf(1, 1), kBody = CellOf(5, 8);

class NetGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        a.link.peerQueue = &b.queue;
        b.link.peerQueue = &a.queue;
        a.game.Load();
        b.game.Load();
        Connect();
    }
    // A connection made, as the sockets report it: both introduce themselves.
    void Connect() {
        a.link.role = NetRole::Connector;
        b.link.role = NetRole::Acceptor;
        a.link.connected = b.link.connected = true;
        a.game.Connected();
        b.game.Connected();
        Pump();
    }
    // Delivers every waiting message, in order, as the sockets would.
    void Pump() {
        for (int guard = 0; guard < 1000 && (!a.queue.empty() || !b.queue.empty()); ++guard) {
            for (Side* s : {&a, &b}) {
                if (s->queue.empty()) continue;
                const std::string m = s->queue.front();
                s->queue.pop_front();
                Deliver(s->game, m);
            }
        }
        ASSERT_TRUE(a.queue.empty() && b.queue.empty()) << "the exchange never settled";
    }
    void StartBoth() {
        a.game.StartRound();
        b.game.StartRound();
        Pump();
    }
    // striker strikes cell; the answer comes back.
    void StrikeAndAnswer(Side& striker, int cell) {
        striker.game.PlayerStrike(cell);
        Pump();
    }
    // One round that winner wins by striking both heads; loser misses in between.
    void PlayRound(Side& winner, Side& loser) {
        StartBoth();
        int loserMiss = 0;
        for (int head : {kHead1, kHead2}) {
            if (winner.game.Peer().Turn() != winner.link.role) StrikeAndAnswer(loser, loserMiss++);
            StrikeAndAnswer(winner, head);
        }
    }

    Side a{1}, b{2};  // a connects, b accepts
};

TEST_F(NetGameTest, StartHandshakeInEitherOrder) {
    for (bool connectorFirst : {true, false}) {
        Side& first = connectorFirst ? a : b;
        Side& second = connectorFirst ? b : a;
        first.game.StartRound();
        Pump();
        EXPECT_EQ(first.view.status, "等待对方开始！");
        EXPECT_EQ(second.view.status, "对方已开始！");
        second.game.StartRound();
        Pump();
        for (Side* s : {&a, &b}) EXPECT_EQ(s->view.status, "游戏开始！");
        EXPECT_EQ(a.view.turnLine, "我方进攻");  // the connecting side strikes first
        EXPECT_EQ(b.view.turnLine, "对方进攻");
        a.game.Match().PrepareNewRound();
        b.game.Match().PrepareNewRound();
    }
}

TEST_F(NetGameTest, StartLocksPlacementUntilTheNextRound) {
    a.game.StartRound();
    Pump();
    a.game.MoveOwnAircraft(1, PlacementAction::MoveLeft);
    b.game.MoveOwnAircraft(1, PlacementAction::MoveLeft);
    EXPECT_EQ(a.game.Match().Own().OwnAircraft(1).headColumn, 5);
    EXPECT_EQ(b.game.Match().Own().OwnAircraft(1).headColumn, 4);
}

TEST_F(NetGameTest, StartWithoutAConnection) {
    Side lone{3};
    std::deque<std::string> nowhere;
    lone.link.peerQueue = &nowhere;
    lone.game.Load();
    lone.game.StartRound();
    EXPECT_EQ(lone.view.status, "等待对方开始！");
    EXPECT_TRUE(nowhere.empty());
    lone.game.MoveOwnAircraft(1, PlacementAction::MoveLeft);  // never locked while unconnected
    EXPECT_EQ(lone.game.Match().Own().OwnAircraft(1).headColumn, 4);

    a.link.connected = false;  // the peer has gone since
    a.game.StartRound();
    EXPECT_EQ(a.view.status, "未连接！");
    EXPECT_FALSE(a.game.Peer().ConnectorStarted());
}

TEST_F(NetGameTest, StrikesAreAnsweredByTheDefender) {
    StartBoth();
    b.game.PlayerStrike(kMiss);  // not b's turn
    EXPECT_TRUE(b.link.sent.back() == "1");

    a.game.PlayerStrike(kBody);
    EXPECT_EQ(a.link.sent.back(), "258");
    EXPECT_EQ(a.view.target[kBody], CellMark::Unmarked) << "unmarked until the answer arrives";
    EXPECT_EQ(a.view.roundLine, "第 1 回合");
    EXPECT_EQ(a.view.turnLine, "对方进攻");
    Pump();
    EXPECT_EQ(b.link.sent.back(), "4");
    EXPECT_EQ(a.view.target[kBody], CellMark::StruckBody);
    EXPECT_EQ(b.view.own[kBody], CellMark::StruckBody);
    EXPECT_EQ(a.view.cues, std::vector<StrikeResult>{StrikeResult::BodyHit});
    EXPECT_EQ(b.view.cues, std::vector<StrikeResult>{StrikeResult::BodyHit});
    EXPECT_EQ(b.view.turnLine, "我方进攻");
    EXPECT_EQ(a.view.turnLine, "对方进攻");

    StrikeAndAnswer(b, kMiss);
    EXPECT_EQ(b.view.target[kMiss], CellMark::Missed);
    EXPECT_EQ(a.view.own[kMiss], CellMark::Missed);
    EXPECT_EQ(b.view.roundLine, "第 1 回合");
    EXPECT_EQ(a.view.roundLine, "第 1 回合") << "only a side's own strikes count";

    StrikeAndAnswer(a, kHead1);
    EXPECT_EQ(a.view.status, "已击中敌方一个机头！");
    EXPECT_EQ(b.view.status, "已被敌方击中一个机头！");
    EXPECT_EQ(a.view.target[kHead1], CellMark::StruckHead);
    EXPECT_EQ(b.view.own[kHead1], CellMark::StruckHead);

    // A cell struck before: a box, nothing sent.
    StrikeAndAnswer(b, CellOf(2, 1));
    const std::size_t sent = a.link.sent.size();
    a.game.PlayerStrike(kBody);
    EXPECT_EQ(a.view.LastBox(), "该位置已经被进攻过，请攻击其它位置！");
    EXPECT_EQ(a.link.sent.size(), sent);
}

TEST_F(NetGameTest, RoundEndExchangesBothLayouts) {
    std::vector<std::string> zeros;
    bool winnerLooked = false, loserLooked = false;
    a.view.boxes.onShow = [&](const ScriptedAnswers::Box& box) {
        winnerLooked = true;
        EXPECT_EQ(box.text, "本局你获胜");
        EXPECT_EQ(a.view.status, "已击中敌方二个机头！");
        EXPECT_EQ(a.view.score, "1   ：   0");
        EXPECT_EQ(a.view.target[kHead2], CellMark::StruckHead);
        EXPECT_EQ(a.view.Count(a.view.target, CellMark::Revealed, kGrid9), 18) << "the peer's unstruck cells";
        // The loser's reply and its own box, and the third "0", all while this box is open.
        Pump();
        EXPECT_EQ(a.view.score, "1   ：   0");
        EXPECT_EQ(a.view.boxes.shown.size(), 1u);
    };
    b.view.boxes.onShow = [&](const ScriptedAnswers::Box& box) {
        loserLooked = true;
        EXPECT_EQ(box.text, "本局你输了!");
        EXPECT_EQ(b.view.status, "已被敌方击中二个机头！");
        EXPECT_EQ(b.view.score, "0   ：   1");
        EXPECT_EQ(b.view.Count(b.view.target, CellMark::Revealed, kGrid9), 20) << "its one strike missed";
    };
    PlayRound(a, b);
    EXPECT_TRUE(winnerLooked && loserLooked);
    for (const std::string& m : a.link.sent) if (m[0] == '0') zeros.push_back("a" + m);
    for (const std::string& m : b.link.sent) if (m[0] == '0') zeros.push_back("b" + m);
    EXPECT_EQ(zeros, (std::vector<std::string>{"a0761311", "b07613110", "b0761311"}));
    for (Side* s : {&a, &b}) {
        EXPECT_EQ(s->view.roundLine, "第 0 回合");
        EXPECT_EQ(s->view.status, "");
        EXPECT_EQ(s->view.turnLine, "");
        EXPECT_EQ(s->view.Count(s->view.own, CellMark::Intact, kGrid9), 20);
        EXPECT_EQ(s->view.Count(s->view.target, CellMark::Unmarked, kGrid9), 81);
        EXPECT_FALSE(s->game.Peer().BothStarted());
    }
    StartBoth();
    EXPECT_EQ(a.view.turnLine, "我方进攻") << "the connecting side strikes first in every round";
}

// b wins two rounds in every three and a the third, until b's tenth win.
TEST_F(NetGameTest, MatchToTenAsksBothSides) {
    auto score = [](int mine, int theirs) { return std::to_string(mine) + "   ：   " + std::to_string(theirs); };
    for (Answer answer : {Answer::Ok, Answer::Cancel}) {
        SCOPED_TRACE(answer == Answer::Ok ? "OK" : "Cancel");
        int aWins = 0, bWins = 0;
        for (int round = 0; bWins < 10; ++round) {
            ASSERT_LT(round, 19) << "a match lasts at most 19 rounds";
            const bool aWinsThis = round % 3 == 2;
            if (!aWinsThis && bWins == 9) {
                a.view.boxes.Script(answer);
                b.view.boxes.Script(answer);
            }
            aWinsThis ? PlayRound(a, b) : PlayRound(b, a);
            ++(aWinsThis ? aWins : bWins);
            if (bWins == 10) break;
            const Side& winner = aWinsThis ? a : b;
            const Side& loser = aWinsThis ? b : a;
            EXPECT_EQ(winner.view.LastBox(), "本局你获胜") << round;
            EXPECT_EQ(loser.view.LastBox(), "本局你输了!") << round;
            EXPECT_FALSE(winner.view.boxes.shown.back().withCancel || loser.view.boxes.shown.back().withCancel);
            EXPECT_EQ(a.view.score, score(aWins, bWins)) << round;
            EXPECT_EQ(b.view.score, score(bWins, aWins)) << round;
        }
        EXPECT_EQ(aWins, 4);
        EXPECT_EQ(b.view.boxes.shown.back().text, "你赢了，是否再来？");
        EXPECT_EQ(a.view.boxes.shown.back().text, "你败了，是否再来？");
        EXPECT_TRUE(a.view.boxes.shown.back().withCancel && b.view.boxes.shown.back().withCancel);
        EXPECT_EQ(b.view.boxes.shown.back().scoreWhileOpen, score(10, 4));
        EXPECT_EQ(a.view.boxes.shown.back().scoreWhileOpen, score(4, 10));
        if (answer == Answer::Ok) {
            EXPECT_EQ(a.view.score, "0   ：   0");
            EXPECT_EQ(b.view.score, "0   ：   0");
            EXPECT_EQ(a.view.ended + b.view.ended, 0);
        } else {
            EXPECT_EQ(a.view.ended, 1);
            EXPECT_EQ(b.view.ended, 1);
            const std::size_t sent = a.link.sent.size();
            a.game.StartRound();
            Deliver(a.game, "1");
            EXPECT_EQ(a.link.sent.size(), sent) << "nothing after the end";
        }
    }
}

// Strikes on a struck and a free cell, start and placement, all at once.
void ClickEverything(NetGame& game) {
    for (int cell : {kMiss, kBody, kHead1, kHead2, CellOf(9, 9)}) game.PlayerStrike(cell);
    game.StartRound();
    game.MoveOwnAircraft(1, PlacementAction::MoveLeft);
    game.MoveOwnAircraft(2, PlacementAction::Rotate);
}

// The struck-before box in a running round, then the winner's and the
// loser's round boxes: a click while one is open changes nothing.
TEST_F(NetGameTest, ClicksWhileABoxIsOpenChangeNothing) {
    std::vector<std::string> looked;
    for (Side* s : {&a, &b}) {
        s->view.boxes.onShow = [this, s, &looked](const ScriptedAnswers::Box& box) {
            looked.push_back(box.text);
            const auto shown = s->view.Everything();
            const std::size_t sent = s->link.sent.size();
            const kestrova::Side turn = s->game.Match().Turn();
            const bool running = s->game.Match().Running();
            ClickEverything(s->game);
            EXPECT_TRUE(s->view.Everything() == shown) << box.text;
            EXPECT_EQ(s->link.sent.size(), sent) << box.text;
            EXPECT_EQ(s->game.Match().Turn(), turn) << box.text;
            EXPECT_EQ(s->game.Match().Running(), running) << box.text;
        };
    }
    StartBoth();
    StrikeAndAnswer(a, kHead1);
    StrikeAndAnswer(b, kMiss);
    a.game.PlayerStrike(kHead1);  // struck before: a box
    EXPECT_EQ(a.game.Match().Turn(), kestrova::Side::Player);
    StrikeAndAnswer(a, kBody);
    StrikeAndAnswer(b, CellOf(2, 1));
    StrikeAndAnswer(a, kHead2);
    EXPECT_EQ(looked, (std::vector<std::string>{"该位置已经被进攻过，请攻击其它位置！", "本局你获胜", "本局你输了!"}));
    EXPECT_EQ(a.view.score, "1   ：   0");
    EXPECT_EQ(b.view.score, "0   ：   1");
    for (Side* s : {&a, &b}) {
        EXPECT_EQ(s->view.Count(s->view.own, CellMark::Intact, kGrid9), 20);
        EXPECT_EQ(s->view.roundLine, "第 0 回合");
        s->view.boxes.onShow = nullptr;
    }
    StartBoth();
    EXPECT_EQ(a.view.turnLine, "我方进攻");
    EXPECT_EQ(b.view.turnLine, "对方进攻");
}

// Once the round is decided on a side (the loser waiting for the winner's
// reply, or either round-end box open), the peer's strikes and starts are
// not taken: nothing is sent, nothing marked, no round counted again.
TEST_F(NetGameTest, APeersMessagesAfterTheRoundIsOverChangeNothing) {
    auto ignored = [this](Side& s, const char* when) {
        const auto shown = s.view.Everything();
        const std::size_t sent = s.link.sent.size();
        // A miss, a body cell, both heads, and a start.
        for (const char* m : {"211", "258", "259", "254", "1"}) Deliver(s.game, m);
        EXPECT_TRUE(s.view.Everything() == shown) << when;
        EXPECT_EQ(s.link.sent.size(), sent) << when;
        EXPECT_FALSE(s.game.Match().Running()) << when;
    };
    StartBoth();
    StrikeAndAnswer(a, kHead1);
    StrikeAndAnswer(b, kMiss);
    a.game.PlayerStrike(kHead2);
    ASSERT_EQ(b.queue.size(), 1u);
    Deliver(b.game, b.queue.front());  // b's last head: its loss goes out, a has not replied
    b.queue.clear();
    ASSERT_EQ(a.queue.size(), 1u);
    EXPECT_EQ(b.view.score, "0   ：   1");
    EXPECT_TRUE(b.view.boxes.shown.empty());
    ignored(b, "the loser waiting for the reply");

    a.view.boxes.onShow = [&](const ScriptedAnswers::Box&) { ignored(a, "the winner's box"); };
    b.view.boxes.onShow = [&](const ScriptedAnswers::Box&) { ignored(b, "the loser's box"); };
    Pump();
    EXPECT_EQ(a.view.LastBox(), "本局你获胜");
    EXPECT_EQ(b.view.LastBox(), "本局你输了!");
    EXPECT_EQ(a.view.score, "1   ：   0");
    EXPECT_EQ(b.view.score, "0   ：   1");
    a.view.boxes.onShow = b.view.boxes.onShow = nullptr;
    StartBoth();
    EXPECT_EQ(a.view.status, "游戏开始！");
    EXPECT_EQ(a.view.turnLine, "我方进攻");
    StrikeAndAnswer(a, kBody);
    EXPECT_EQ(b.view.own[kBody], CellMark::StruckBody);
}

TEST_F(NetGameTest, AnEarlyStartIsKeptForTheNextRound) {
    // b has won and answers its box at once; a's box is still open when b
    // presses start for the next round.
    a.view.boxes.onShow = [&](const ScriptedAnswers::Box&) {
        b.game.StartRound();
        Pump();
        EXPECT_EQ(b.view.status, "等待对方开始！");
    };
    PlayRound(b, a);
    a.view.boxes.onShow = nullptr;
    EXPECT_EQ(a.view.status, "对方已开始！");
    a.game.StartRound();
    Pump();
    EXPECT_EQ(a.view.status, "游戏开始！");
    EXPECT_EQ(b.view.status, "游戏开始！");
    EXPECT_EQ(a.view.turnLine, "我方进攻");
}

// The connection drops in the middle of a round, at either side's turn, and
// is made again either way round: the connecting side strikes next, and the
// round plays to its end on both sides.
TEST_F(NetGameTest, AReconnectGivesTheTurnToTheConnectingSide) {
    for (bool dropAtATurn : {true, false}) {
        for (bool aConnectsAgain : {true, false}) {
            SCOPED_TRACE(std::string(dropAtATurn ? "dropped at a's turn" : "dropped at b's turn") +
                         (aConnectsAgain ? ", a connects again" : ", b connects again"));
            Connect();
            StartBoth();
            StrikeAndAnswer(a, kBody);  // b's turn now
            if (dropAtATurn) StrikeAndAnswer(b, kMiss);
            a.link.connected = b.link.connected = false;
            a.queue.clear();
            b.queue.clear();

            Side& connector = aConnectsAgain ? a : b;
            Side& acceptor = aConnectsAgain ? b : a;
            connector.link.role = NetRole::Connector;
            acceptor.link.role = NetRole::Acceptor;
            a.link.connected = b.link.connected = true;
            a.game.Connected();
            b.game.Connected();
            Pump();  // the introductions: the same two copies, the same score
            EXPECT_EQ(connector.view.turnLine, "我方进攻");
            EXPECT_EQ(acceptor.view.turnLine, "对方进攻");
            acceptor.game.PlayerStrike(CellOf(9, 1));  // not its turn
            EXPECT_TRUE(acceptor.queue.empty() && connector.queue.empty());

            // The connector strikes the heads; the acceptor misses in between.
            int miss = CellOf(1, 2);
            for (int head : {kHead1, kHead2}) {
                ASSERT_EQ(connector.game.Peer().Turn(), connector.link.role);
                StrikeAndAnswer(connector, head);
                if (head == kHead1) {
                    EXPECT_EQ(connector.view.target[head], CellMark::StruckHead);
                    EXPECT_EQ(acceptor.view.turnLine, "我方进攻");
                    StrikeAndAnswer(acceptor, miss++);
                    EXPECT_EQ(connector.view.own[miss - 1], CellMark::Missed);
                }
            }
            EXPECT_EQ(connector.view.LastBox(), "本局你获胜");
            EXPECT_EQ(acceptor.view.LastBox(), "本局你输了!");
            EXPECT_FALSE(a.game.Peer().BothStarted() || b.game.Peer().BothStarted());
            EXPECT_EQ(a.view.roundLine, "第 0 回合");
            EXPECT_EQ(b.view.roundLine, "第 0 回合");
        }
    }
}

// A strike left unanswered when the connection dropped is void: its answer
// can no longer mark the target grid.
TEST_F(NetGameTest, AStrikeLostWithTheConnectionIsForgotten) {
    StartBoth();
    a.game.PlayerStrike(kBody);
    a.link.connected = b.link.connected = false;
    b.queue.clear();
    Connect();
    EXPECT_FALSE(a.game.Match().OutstandingStrike().has_value());
    Deliver(a.game, "4");
    EXPECT_EQ(a.view.target[kBody], CellMark::Unmarked);
    EXPECT_EQ(a.view.turnLine, "我方进攻");
    StrikeAndAnswer(a, kBody);
    EXPECT_EQ(a.view.target[kBody], CellMark::StruckBody);
}

// A peer that never introduces itself, as one that knows only the first
// kinds: its messages are framed the old way.
TEST_F(NetGameTest, BadPeerInputChangesNothing) {
    b.game.Connected();  // b introduces itself; a does not answer
    a.queue.clear();
    StartBoth();
    const std::vector<std::string> junk = {"", "6", "7", "8", "x", "2", "20", "200", "201", "2a1", "21:", "3",
                                          "4", "5"};
    for (const std::string& m : junk) Deliver(b.game, m);
    EXPECT_EQ(std::count_if(b.link.sent.begin(), b.link.sent.end(), [](const std::string& m) { return m[0] != 'K'; }), 1)
        << "only b's own start";
    EXPECT_EQ(b.view.Count(b.view.own, CellMark::Intact, kGrid9), 20);
    EXPECT_EQ(b.view.Count(b.view.target, CellMark::Unmarked, kGrid9), 81);
    EXPECT_TRUE(b.game.Peer().BothStarted());

    // A round-over whose layout cannot be: the round still ends, nothing is revealed.
    for (const char* bad : {"08113110", "07653110", "07613111", "07612110"}) {
        a.game.PlayerStrike(kHead1);
        a.queue.clear();
        b.queue.clear();
        Deliver(a.game, bad);
        EXPECT_EQ(a.view.LastBox(), "本局你获胜") << bad;
        EXPECT_EQ(a.view.Count(a.view.target, CellMark::Revealed, kGrid9), 0) << bad;
        a.queue.clear();
        b.queue.clear();
        b.game.Match().PrepareNewRound();
        StartBoth();
    }

    // A round-over of no known length ends the round on this side, with no box.
    const std::size_t boxes = b.view.boxes.shown.size();
    Deliver(b.game, "0761");
    EXPECT_FALSE(b.game.Peer().BothStarted());
    EXPECT_EQ(b.link.sent.back(), "0761311");
    EXPECT_EQ(b.view.boxes.shown.size(), boxes);
}

}  // namespace
}  // namespace kestrova::net

namespace kestrova::net {
namespace {

// Copies that come and go: each side may be replaced by a fresh copy, as a
// copy that is closed and opened again, or another player's.
class NetSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = Fresh(1);
        b = Fresh(2);
        Connect(*a, *b);
    }
    std::unique_ptr<Side> Fresh(std::uint64_t copy) {
        auto side = std::make_unique<Side>(copy);
        side->game.Load();
        return side;
    }
    // connector connects to acceptor; both introduce themselves.
    void Connect(Side& connector, Side& acceptor) {
        connector.link.peerQueue = &acceptor.queue;
        acceptor.link.peerQueue = &connector.queue;
        connector.queue.clear();
        acceptor.queue.clear();
        connector.link.role = NetRole::Connector;
        acceptor.link.role = NetRole::Acceptor;
        connector.link.connected = acceptor.link.connected = true;
        connector.game.Connected();
        acceptor.game.Connected();
        Pump(connector, acceptor);
    }
    void Drop(Side& x, Side& y) {
        x.link.connected = y.link.connected = false;
        x.queue.clear();
        y.queue.clear();
        x.game.ConnectionLost();
        y.game.ConnectionLost();
    }
    // What waits for one side only.
    void DeliverWaiting(Side& s) {
        while (!s.queue.empty()) {
            const std::string m = s.queue.front();
            s.queue.pop_front();
            Deliver(s.game, m);
        }
    }
    void Pump(Side& x, Side& y) {
        for (int guard = 0; guard < 1000 && (!x.queue.empty() || !y.queue.empty()); ++guard)
            for (Side* s : {&x, &y}) {
                if (s->queue.empty()) continue;
                const std::string m = s->queue.front();
                s->queue.pop_front();
                Deliver(s->game, m);
            }
        ASSERT_TRUE(x.queue.empty() && y.queue.empty());
    }
    // winner wins one round against loser, the connector striking first.
    void WinRound(Side& winner, Side& loser) {
        winner.game.StartRound();
        loser.game.StartRound();
        Pump(winner, loser);
        int miss = CellOf(1, 1);
        for (int head : {76, 31}) {
            if (winner.game.Peer().Turn() != winner.link.role) {
                loser.game.PlayerStrike(miss++);
                Pump(winner, loser);
            }
            winner.game.PlayerStrike(head);
            Pump(winner, loser);
        }
        ASSERT_EQ(winner.view.LastBox(), "本局你获胜");
    }
    // a has won a round against b; in the next, a's first strike has hit a head.
    void RoundUnderWay() {
        WinRound(*a, *b);
        a->game.StartRound();
        b->game.StartRound();
        Pump(*a, *b);
        a->game.PlayerStrike(76);
        Pump(*a, *b);
    }

    std::unique_ptr<Side> a, b;
};

TEST_F(NetSessionTest, TwoCopiesIntroduceThemselvesAndFrameTheirChat) {
    EXPECT_TRUE(a->game.PeerIntroduced());
    EXPECT_TRUE(b->game.PeerIntroduced());
    EXPECT_EQ(a->link.sent.front().substr(0, 2), "K1");
    EXPECT_EQ(a->view.status, "") << "a first connection starts nothing anew";
    a->game.SendChat("go294");
    EXPECT_EQ(a->link.sent.back(), "C0005go294");
    Pump(*a, *b);
    EXPECT_EQ(b->view.chats, std::vector<std::string>{"go294"});
    EXPECT_EQ(b->view.Count(b->view.target, CellMark::Unmarked, kGrid9), 81) << "no digits became a move";

    // A heartbeat is said only to a copy that introduced itself, and it changes nothing.
    a->game.Idle();
    EXPECT_EQ(a->link.sent.back(), "H");
    Pump(*a, *b);
    EXPECT_EQ(b->view.chats.size(), 1u);
}

TEST_F(NetSessionTest, APeerThatNeverIntroducesItselfGetsPlainChatAndNoHeartbeat) {
    Side plain(9);
    plain.game.Load();
    plain.link.peerQueue = &a->queue;
    a->link.peerQueue = &plain.queue;
    a->link.role = NetRole::Connector;
    plain.link.role = NetRole::Acceptor;
    a->link.connected = plain.link.connected = true;
    a->game.Connected();  // the plain peer says nothing of itself
    plain.queue.clear();
    EXPECT_FALSE(a->game.PeerIntroduced());
    a->game.SendChat("hi");
    EXPECT_EQ(a->link.sent.back(), "9hi");
    const std::size_t sent = a->link.sent.size();
    a->game.Idle();
    EXPECT_EQ(a->link.sent.size(), sent);
}

TEST_F(NetSessionTest, ReconnectingToTheSameCopyGoesOnWithTheRound) {
    RoundUnderWay();
    Drop(*a, *b);
    Connect(*b, *a);  // the other way round
    EXPECT_EQ(a->view.score, "1   ：   0");
    EXPECT_EQ(a->view.target[76], CellMark::StruckHead) << "the round goes on";
    EXPECT_TRUE(a->game.Peer().BothStarted() && b->game.Peer().BothStarted());
    EXPECT_NE(a->view.status, texts::kFreshMatch);
}

TEST_F(NetSessionTest, ARestartedOrDifferentCopyStartsAFreshMatchOnBothSides) {
    for (bool differentPlayer : {false, true}) {
        SCOPED_TRACE(differentPlayer ? "a different player" : "b restarted");
        a = Fresh(1);
        b = Fresh(2);
        Connect(*a, *b);
        RoundUnderWay();
        Drop(*a, *b);
        // b's copy is gone; a new one (or another player's, with a match of its own) comes.
        b = Fresh(differentPlayer ? 7 : 3);
        if (differentPlayer) {
            auto other = Fresh(8);
            Connect(*b, *other);
            WinRound(*b, *other);
            Drop(*b, *other);
        }
        Connect(*a, *b);
        for (Side* s : {a.get(), b.get()}) {
            EXPECT_EQ(s->game.Match().ScoreText(), "0   ：   0");
            EXPECT_FALSE(s->game.Peer().BothStarted());
            EXPECT_EQ(s->view.Count(s->view.target, CellMark::Unmarked, kGrid9), 81);
        }
        // Said where a match was under way; a copy that had none has nothing to start anew.
        EXPECT_EQ(a->view.status, texts::kFreshMatch);
        EXPECT_EQ(b->view.status, differentPlayer ? texts::kFreshMatch : "");
        WinRound(*b, *a);  // and a fresh round plays to its end
        EXPECT_EQ(b->view.score, "1   ：   0");
        EXPECT_EQ(a->view.score, "0   ：   1");
    }
}

TEST_F(NetSessionTest, ScoresThatDisagreeAfterADropStartAFreshMatch) {
    // The loser has counted its loss; the winner never heard of it.
    a->game.StartRound();
    b->game.StartRound();
    Pump(*a, *b);
    a->game.PlayerStrike(76);
    Pump(*a, *b);
    b->game.PlayerStrike(CellOf(1, 1));
    Pump(*a, *b);
    a->game.PlayerStrike(31);
    DeliverWaiting(*b);  // b takes its last head and reports it; the report is lost
    a->queue.clear();
    EXPECT_EQ(b->view.score, "0   ：   1");
    Drop(*a, *b);
    Connect(*a, *b);
    EXPECT_EQ(a->view.score, "0   ：   0");
    EXPECT_EQ(b->view.score, "0   ：   0");
    EXPECT_EQ(a->view.status, texts::kFreshMatch);
}

TEST_F(NetSessionTest, AnAnswerIsOwedWhileAStrikeIsOutAndWhileTheLoserWaitsForTheReply) {
    EXPECT_FALSE(a->game.AnswerOwed());
    a->game.StartRound();
    b->game.StartRound();
    Pump(*a, *b);
    a->game.PlayerStrike(76);
    EXPECT_TRUE(a->game.AnswerOwed());
    Pump(*a, *b);
    EXPECT_FALSE(a->game.AnswerOwed());
    b->game.PlayerStrike(CellOf(1, 1));
    Pump(*a, *b);
    a->game.PlayerStrike(31);  // b's last head: b sends its loss and waits for a's reply
    DeliverWaiting(*b);
    EXPECT_TRUE(b->game.AnswerOwed());
    Pump(*a, *b);
    EXPECT_FALSE(b->game.AnswerOwed());
}

}  // namespace
}  // namespace kestrova::net

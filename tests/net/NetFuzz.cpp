// libFuzzer target for the receiving side: arbitrary bytes from the peer,
// cut into reads at arbitrary points, through the network game's framing and
// decoding, mixed with this side's own clicks, so that the game is fed in
// every state (arranging, waiting, running, waiting for the winner's reply,
// round over, match over, connection lost and made again). A box stays open
// while the next few records happen, as a modal box lets socket events in.
//
// Input: the first byte picks this side's role; then records of one control
// byte c, op = c % 10 and p = c / 10:
//   0-3  the next p % 16 + 1 bytes arrive from the peer
//   4    a quiet spell: what waits is taken, and a heartbeat may go out
//   5    start pressed
//   6    a click on the target cell (next byte) % 81
//   7    placement: aircraft p % 2 + 1, action (p / 2) % 5
//   8    the game socket drops, or a connection is made (p odd: this side connected)
//   9    the next box is answered OK (p even) or Cancel, after (p / 2) % 4 records
#include "game/Board9.h"
#include "net/Inbox.h"
#include "net/NetGame.h"
#include "net/Wire.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kestrova;
using namespace kestrova::net;

void Check(bool ok) {
    if (!ok) std::abort();
}

class FuzzLink final : public Link {
public:
    NetRole Role() const override { return role; }
    bool GameSocketConnected() const override { return connected; }
    void Send(const std::string& message) override {
        Check(role != NetRole::Unconnected || message == "1");
        if (connected) sent.push_back(message);
    }
    NetRole role = NetRole::Unconnected;
    bool connected = false;
    std::vector<std::string> sent;
};

// A message as the framing cuts it: it must be taken apart consistently.
void CheckFramed(const std::string& bytes) {
    Check(!bytes.empty());
    const std::optional<Message> m = Decode(bytes);
    if (!m) return;
    Check(m->length == bytes.size());
    switch (m->kind) {
    case MessageKind::Strike: Check(m->column >= 1 && m->column <= 9 && m->row >= 1 && m->row <= 9); break;
    case MessageKind::RoundOver:
        Check(m->lossFlag == (bytes.size() == 8));
        if (m->layout) {
            const auto& [first, second] = *m->layout;
            Check(LegalLayout(first, second));
            Check(EncodeRoundOver(first, second, false) == bytes.substr(0, 7));
        }
        break;
    case MessageKind::Chat:
        Check(m->text.size() <= Inbox::kMaxChatText);
        Check(EncodeChat(m->text) == bytes || EncodeFramedChat(m->text, Inbox::kMaxChatText) == bytes);
        break;
    case MessageKind::Introduction:
        Check(bytes.size() == kIntroductionLength && EncodeIntroduction(m->introduction) == bytes);
        break;
    default: break;
    }
}

// What this side sends is always a message a peer can take apart.
void CheckSent(const std::string& bytes) {
    const std::optional<Message> m = Decode(bytes);
    Check(m.has_value());
    switch (m->kind) {
    case MessageKind::RoundOver: Check((bytes.size() == 7 || bytes.size() == 8) && m->layout); break;
    case MessageKind::Chat: Check(false); break;  // only the screen sends chat
    case MessageKind::Introduction: Check(bytes.size() == kIntroductionLength); break;
    default: Check(m->length == (m->kind == MessageKind::Strike ? 3u : 1u));
    }
}

class Driver;

class FuzzView final : public NetView {
public:
    explicit FuzzView(Driver& driver) : driver_(driver) {}
    void ShowOwnCell(int, CellMark, int) override {}
    void ShowTargetCell(int, CellMark) override {}
    void PlayCue(StrikeResult) override {}
    void ShowScore(const std::string&) override {}
    void ShowPeerChat(const std::string& text) override { Check(text.size() <= Inbox::kMaxChatText); }
    Answer Ask(const std::string&, bool withCancel) override;
    void EndProgram() override { ended = true; }

    Answer next = Answer::Ok;
    int stepsWhileOpen = 0;
    bool ended = false;

private:
    Driver& driver_;
};

class Driver {
public:
    Driver(const std::uint8_t* data, std::size_t size) : data_(data), size_(size), view_(*this), game_(view_, link_, 0x5eed) {
        link_.role = static_cast<NetRole>(data[0] % 3);
        link_.connected = link_.role != NetRole::Unconnected;
        game_.Load();
    }

    void Run() {
        while (at_ < size_) Step();
        game_.FlushPending();
        Check(!game_.Pending());
        for (const std::string& m : link_.sent) CheckSent(m);
        const NetRole turn = game_.Peer().Turn();
        Check(turn == NetRole::Connector || turn == NetRole::Acceptor);
        if (game_.Peer().PeerAircraft()) {
            const auto& [first, second] = *game_.Peer().PeerAircraft();
            Check(LegalLayout(first, second));
        }
    }

    // One record; the box that is open meanwhile waits for it.
    void Step() {
        if (at_ >= size_) return;
        const int c = data_[at_++];
        const int op = c % 10, p = c / 10;
        switch (op) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const std::size_t n = std::min<std::size_t>(p % 16 + 1, size_ - at_);
            const std::string_view bytes(reinterpret_cast<const char*>(data_ + at_), n);
            at_ += n;
            Frame(bytes);
            game_.Receive(bytes);
            break;
        }
        case 4:
            game_.FlushPending();
            game_.Idle();
            break;
        case 5: game_.StartRound(); break;
        case 6:
            if (at_ < size_) game_.PlayerStrike(data_[at_++] % kCellCount);
            break;
        case 7: game_.MoveOwnAircraft(p % 2 + 1, static_cast<PlacementAction>((p / 2) % 5)); break;
        case 8:
            link_.connected = !link_.connected;
            if (link_.connected) {
                link_.role = p % 2 ? NetRole::Connector : NetRole::Acceptor;
                game_.Connected();
            } else {
                game_.ConnectionLost();
            }
            break;
        case 9:
            view_.next = p % 2 ? Answer::Cancel : Answer::Ok;
            view_.stepsWhileOpen = (p / 2) % 4;
            break;
        }
    }

    // The same bytes through a framing of its own, whose cuts must decode consistently.
    void Frame(std::string_view bytes) {
        for (Inbox* inbox : {&framedWaiting_, &framedIdle_}) {
            inbox->Append(bytes);
            for (int guard = 0; guard < 100000; ++guard) {
                std::optional<std::string> m = inbox->Next();
                if (!m && inbox->WaitsForQuiet()) m = inbox->Flush();
                if (!m) break;
                CheckFramed(*m);
            }
            Check(inbox->Size() <= Inbox::kMaxBuffered);
        }
    }

    int depth = 0;

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 1;
    FuzzLink link_;
    FuzzView view_;
    NetGame game_;
    Inbox framedWaiting_{[] { return Framing{.awaitingAnswer = true}; }};
    Inbox framedIdle_{[] { return Framing{.awaitingStrike = true, .peerIntroduced = true}; }};
};

Answer FuzzView::Ask(const std::string&, bool withCancel) {
    const Answer answer = withCancel ? next : Answer::Ok;
    if (driver_.depth == 0) {
        ++driver_.depth;
        for (int i = 0; i < stepsWhileOpen; ++i) driver_.Step();
        --driver_.depth;
    }
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Driver(data, size).Run();
    return 0;
}

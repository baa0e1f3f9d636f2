// libFuzzer target for the receiving side: arbitrary bytes from the peer,
// cut into reads at arbitrary points, through the inbox and the decoder into
// the network game, mixed with this side's own clicks, so that the game is
// fed in every state (arranging, waiting, running, waiting for the winner's
// reply, round over, match over, connection lost).
//
// Input: the first byte picks this side's role; then records of one control
// byte c, op = c % 10 and p = c / 10:
//   0-3  the next p % 16 + 1 bytes arrive from the peer
//   4    a quiet spell: what waits is taken as one read
//   5    start pressed
//   6    a click on the target cell (next byte) % 81
//   7    placement: aircraft p % 2 + 1, action (p / 2) % 5
//   8    the game socket drops or comes back
//   9    the next box is answered OK (p even) or Cancel
#include "game/Board9.h"
#include "net/Inbox.h"
#include "net/NetGame.h"
#include "net/Wire.h"
#include "game/NullGameView.h"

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

class FuzzView final : public NullView<NetView> {
public:
    void ShowTurnLabel(const std::string&) override {}
    void ShowStatus(const std::string&) override {}
    void ShowTurnLine(const std::string&) override {}
    Answer Ask(const std::string&, bool withCancel) override { return withCancel ? next : Answer::Ok; }
    void EndProgram() override { ended = true; }
    Answer next = Answer::Ok;
    bool ended = false;
};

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

// A message as it came off the inbox: it must be taken apart consistently.
void CheckReceived(const std::string& bytes) {
    Check(!bytes.empty());
    const std::optional<Message> m = Decode(bytes);
    if (!m) return;
    Check(m->length == bytes.size());
    switch (m->kind) {
    case MessageKind::Strike:
        Check(m->column >= 1 && m->column <= 9 && m->row >= 1 && m->row <= 9);
        break;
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
        Check(EncodeChat(m->text) == bytes);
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
    case MessageKind::Chat: Check(false); break;
    default: Check(m->length == (m->kind == MessageKind::Strike ? 3u : 1u));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    FuzzView view;
    FuzzLink link;
    link.role = static_cast<NetRole>(data[0] % 3);
    link.connected = link.role != NetRole::Unconnected;
    NetGame game(view, link);
    game.Load();
    Inbox inbox([&] { return game.AwaitingAnswer(); });

    auto deliver = [&](const std::string& bytes) {
        CheckReceived(bytes);
        game.OnMessage(bytes);
    };

    std::size_t at = 1;
    while (at < size) {
        const int c = data[at++];
        const int op = c % 10, p = c / 10;
        switch (op) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const std::size_t n = std::min<std::size_t>(p % 16 + 1, size - at);
            inbox.Append(std::string_view(reinterpret_cast<const char*>(data + at), n));
            at += n;
            Check(inbox.Size() <= Inbox::kMaxBuffered);
            for (int guard = 0; guard < 100000; ++guard) {
                const std::optional<std::string> m = inbox.Next();
                if (!m) break;
                deliver(*m);
            }
            break;
        }
        case 4:
            if (const std::optional<std::string> rest = inbox.Flush()) deliver(*rest);
            break;
        case 5: game.PressStart(); break;
        case 6:
            if (at < size) game.PlayerNetStrike(data[at++] % kCellCount);
            break;
        case 7: game.MoveOwnAircraft(p % 2 + 1, static_cast<PlacementAction>((p / 2) % 5)); break;
        case 8:
            // A drop, or a new connection either way round on a fresh inbox.
            link.connected = !link.connected;
            if (link.connected) {
                link.role = p % 2 ? NetRole::Connector : NetRole::Acceptor;
                inbox = Inbox([&] { return game.AwaitingAnswer(); });
                game.Connected();
            }
            break;
        case 9: view.next = p % 2 ? Answer::Cancel : Answer::Ok; break;
        }
    }
    if (const std::optional<std::string> rest = inbox.Flush()) deliver(*rest);
    Check(!inbox.Pending());

    for (const std::string& m : link.sent) CheckSent(m);
    const NetRole turn = game.Peer().Turn();
    Check(turn == NetRole::Connector || turn == NetRole::Acceptor);
    if (game.Peer().PeerAircraft()) {
        const auto& [first, second] = *game.Peer().PeerAircraft();
        Check(LegalLayout(first, second));
    }
    return 0;
}

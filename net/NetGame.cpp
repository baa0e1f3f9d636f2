#include "NetGame.h"

namespace kestrova::net {

NetGame::NetGame(NetView& view, Link& link, std::uint64_t copy)
    : view_(view),
      link_(link),
      match_(view, kNetRules),
      peer_(match_, view, link),
      inbox_([this] { return CurrentFraming(); }),
      copy_(copy) {
    match_.SetOpponent(&peer_);
}

Framing NetGame::CurrentFraming() const {
    const bool outstanding = match_.OutstandingStrike().has_value();
    return {outstanding, match_.Running() && match_.Turn() == Side::Opponent && !outstanding, peerIntroduced_};
}

void NetGame::SendChat(std::string_view gbkText) {
    link_.Send(peerIntroduced_ ? EncodeFramedChat(gbkText, Inbox::kMaxChatText) : EncodeChat(gbkText));
}

void NetGame::Connected() {
    inbox_ = Inbox([this] { return CurrentFraming(); });
    peerIntroduced_ = false;
    const MatchScore& score = match_.Score();
    link_.Send(EncodeIntroduction({kProtocolVersion, copy_, lastPeer_, score.PlayerWins(), score.OpponentWins()}));
    peer_.Connected();
}

void NetGame::Receive(std::string_view bytes) {
    inbox_.Append(bytes);
    // A message may open a box, and bytes that arrive meanwhile come in
    // through a nested call: each message is taken off before it is handled.
    while (const std::optional<std::string> message = inbox_.Next()) Dispatch(*message);
}

void NetGame::FlushPending() {
    if (const std::optional<std::string> rest = inbox_.Flush()) Dispatch(*rest);
    while (const std::optional<std::string> message = inbox_.Next()) Dispatch(*message);
}

void NetGame::ConnectionLost() { inbox_ = Inbox([this] { return CurrentFraming(); }); }

void NetGame::Idle() {
    if (peerIntroduced_ && link_.GameSocketConnected()) link_.Send(EncodeHeartbeat());
}

bool NetGame::AnswerOwed() const { return match_.OutstandingStrike().has_value() || peer_.AwaitingReply(); }

bool NetGame::Pristine() const {
    const MatchScore& score = match_.Score();
    // A start pressed already does not count: the peer hears of it after
    // this copy's introduction, whatever it decides.
    return score.PlayerWins() == 0 && score.OpponentWins() == 0 && !match_.Running() &&
           !match_.Own().Marks().HasStrikeMarks() && !match_.Target().Marks().HasStrikeMarks();
}

void NetGame::Introduced(const Introduction& peer) {
    if (peerIntroduced_) return;  // once per connection
    peerIntroduced_ = true;
    const MatchScore& score = match_.Score();
    const bool samePair = peer.copy == lastPeer_ && peer.lastPeer == copy_;
    const bool sameScore = peer.ownWins == score.OpponentWins() && peer.peerWins == score.PlayerWins();
    lastPeer_ = peer.copy;
    // Both sides weigh the same two introductions, so both decide alike.
    if (samePair && sameScore) return;
    if (Pristine()) return;
    match_.NewMatch();
    view_.ShowStatus(texts::kFreshMatch);
}

void NetGame::Dispatch(std::string_view bytes) {
    const std::optional<Message> message = Decode(bytes);
    if (!message) return;
    switch (message->kind) {
    case MessageKind::Chat: view_.ShowPeerChat(message->text); break;
    case MessageKind::Introduction: Introduced(message->introduction); break;
    case MessageKind::Heartbeat: break;
    default: peer_.OnMessage(*message);
    }
}

}  // namespace kestrova::net

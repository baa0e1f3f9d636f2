#include "NetGame.h"

namespace kestrova::net {

NetGame::NetGame(NetView& view, Link& link)
    : view_(view),
      link_(link),
      match_(view, kNetRules),
      peer_(match_, view, link),
      inbox_([this] { return match_.OutstandingStrike().has_value(); }) {
    match_.SetOpponent(&peer_);
}

void NetGame::SendChat(std::string_view gbkText) { link_.Send(EncodeChat(gbkText)); }

void NetGame::Connected() {
    inbox_ = Inbox([this] { return match_.OutstandingStrike().has_value(); });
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
}

void NetGame::ConnectionLost() { inbox_.Flush(); }

void NetGame::Dispatch(std::string_view bytes) {
    const std::optional<Message> message = Decode(bytes);
    if (!message) return;
    if (message->kind == MessageKind::Chat) view_.ShowPeerChat(message->text);
    else peer_.OnMessage(*message);
}

}  // namespace kestrova::net

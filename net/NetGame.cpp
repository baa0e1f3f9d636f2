#include "NetGame.h"

namespace kestrova::net {

NetGame::NetGame(NetView& view, Link& link) : match_(view, kNetRules), peer_(match_, view, link) {
    match_.SetOpponent(&peer_);
}

void NetGame::OnMessage(std::string_view bytes) {
    if (const std::optional<Message> message = Decode(bytes)) peer_.OnMessage(*message);
}

}  // namespace kestrova::net

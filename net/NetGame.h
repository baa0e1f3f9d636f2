#pragma once
// Two aircraft against a person on another computer: the match with the peer
// as its opponent. Driven by the screen's clicks and the messages that arrive.
#include "Link.h"
#include "NetView.h"
#include "PeerOpponent.h"

#include "game/TwoAircraftMatch.h"

#include <string_view>

namespace kestrova::net {

inline constexpr MatchRules kNetRules{
    {"本局你获胜", "本局你输了!", "你赢了，是否再来？", "你败了，是否再来？"},
    "   ：   ",
    true,
    "该位置已经被进攻过，请攻击其它位置！",
    StruckCellRule::AnswerMiss,
};

class NetGame {
public:
    NetGame(NetView& view, Link& link);

    // The game's share of opening the screen: a fresh round, 0 : 0.
    void Load() { match_.PrepareNewRound(); }

    void PressStart() { match_.StartRound(); }
    void PlayerNetStrike(int cell) { match_.PlayerStrike(cell); }
    void MoveOwnAircraft(int aircraft, PlacementAction action) { match_.MoveOwnAircraft(aircraft, action); }
    // One whole message as it came off the wire; chat is not the game's.
    void OnMessage(std::string_view bytes);

    // Each new connection, in either direction.
    void Connected() { peer_.Connected(); }

    bool AwaitingAnswer() const { return peer_.AwaitingAnswer(); }

    TwoAircraftMatch& Match() { return match_; }
    const TwoAircraftMatch& Match() const { return match_; }
    const PeerOpponent& Peer() const { return peer_; }

private:
    TwoAircraftMatch match_;
    PeerOpponent peer_;
};

}  // namespace kestrova::net

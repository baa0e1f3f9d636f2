#pragma once
// Two aircraft against a person on another computer: the match with the peer
// as its opponent. It takes the connection's bytes, frames and decodes them,
// and hands chat to the screen and the rest to the peer.
#include "Inbox.h"
#include "Link.h"
#include "NetView.h"
#include "PeerOpponent.h"
#include "Receiver.h"

#include "game/Board9.h"
#include "game/Match.h"

#include <string>
#include <string_view>

namespace kestrova::net {

inline constexpr MatchRules kNetRules{
    .board = kBoard9,
    .roundEnd = {.playerWonRound = "本局你获胜",
                 .opponentWonRound = "本局你输了!",
                 .playerWonMatch = "你赢了，是否再来？",
                 .opponentWonMatch = "你败了，是否再来？"},
    .scoreSeparator = "   ：   ",
    .playerFirstInScore = true,
    .scoreShown = ScoreShown::AtOnce,
    .struckBefore = "该位置已经被进攻过，请攻击其它位置！",
    .struckCell = StruckCellRule::AnswerMiss,
    .roundLine = true,
    .countsPlayerStrikes = true,
    .opponentEndsRounds = true,
    .statusLine = true,
    .turnLine = {.player = "我方进攻", .opponent = "对方进攻"},
    .headHits = {.playerHitOne = "已击中敌方一个机头！",
                 .opponentHitOne = "已被敌方击中一个机头！",
                 .playerHitLast = "已击中敌方二个机头！",
                 .opponentHitLast = "已被敌方击中二个机头！"},
};

class NetGame final : public Receiver {
public:
    NetGame(NetView& view, Link& link);

    // The game's share of opening the screen: a fresh round, 0 : 0.
    void Load() { match_.PrepareNewRound(); }

    void StartRound() { match_.StartRound(); }
    void PlayerStrike(int cell) { match_.PlayerStrike(cell); }
    bool MoveOwnAircraft(int aircraft, PlacementAction action) { return match_.MoveOwnAircraft(aircraft, action); }
    // A chat line, as GBK bytes.
    void SendChat(std::string_view gbkText);

    // Receiver
    void Connected() override;
    void Receive(std::string_view bytes) override;
    bool Pending() const override { return inbox_.Pending(); }
    void FlushPending() override;
    void ConnectionLost() override;

    kestrova::Match& Match() { return match_; }
    const kestrova::Match& Match() const { return match_; }
    const PeerOpponent& Peer() const { return peer_; }

private:
    void Dispatch(std::string_view message);

    NetView& view_;
    Link& link_;
    kestrova::Match match_;
    PeerOpponent peer_;
    Inbox inbox_;
};

}  // namespace kestrova::net

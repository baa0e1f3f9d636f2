#pragma once
// Two aircraft against a person on another computer: the match with the peer
// as its opponent. It takes the connection's bytes, frames and decodes them,
// and hands chat to the screen and the rest to the peer. Right after each
// connection it introduces this copy; when the peer does too, the two copies
// know whether they are the two that played before: then the round goes on,
// else a fresh match starts on both sides.
#include "Inbox.h"
#include "Link.h"
#include "NetView.h"
#include "PeerOpponent.h"
#include "Receiver.h"

#include "game/Board9.h"
#include "game/Match.h"

#include <cstdint>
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

namespace texts {
inline constexpr const char* kFreshMatch = "新的对局：比赛重新开始！";
}  // namespace texts

class NetGame final : public Receiver {
public:
    // copy: this copy's number for the introduction, not 0, fresh each time
    // the screen opens.
    NetGame(NetView& view, Link& link, std::uint64_t copy);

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
    bool Pending() const override { return inbox_.WaitsForQuiet(); }
    void FlushPending() override;
    void ConnectionLost() override;
    void Idle() override;
    bool ExpectsHeartbeat() const override { return peerIntroduced_; }
    bool AnswerOwed() const override;

    bool PeerIntroduced() const { return peerIntroduced_; }

    kestrova::Match& Match() { return match_; }
    const kestrova::Match& Match() const { return match_; }
    const PeerOpponent& Peer() const { return peer_; }

private:
    void Dispatch(std::string_view message);
    void Introduced(const Introduction& peer);
    Framing CurrentFraming() const;
    // No round has been played on this side yet.
    bool Pristine() const;

    NetView& view_;
    Link& link_;
    kestrova::Match match_;
    PeerOpponent peer_;
    Inbox inbox_;
    const std::uint64_t copy_;
    std::uint64_t lastPeer_ = 0;
    bool peerIntroduced_ = false;
};

}  // namespace kestrova::net

#pragma once
// A person on another computer as the other side of a two-aircraft match.
// Neither side knows the other's aircraft: the defender decides every result
// and answers through messages, both press start before a round runs, and at
// a round's end the two layouts are exchanged. Plain C++: it reads decoded
// messages and writes through a Link.
#include "Link.h"
#include "NetView.h"
#include "Wire.h"

#include "game/Opponent.h"

#include <array>
#include <optional>

namespace kestrova {
class TwoAircraftMatch;
}

namespace kestrova::net {

namespace texts {
inline constexpr const char* kGameStarts = "游戏开始！";
inline constexpr const char* kWaitingForPeer = "等待对方开始！";
inline constexpr const char* kPeerStarted = "对方已开始！";
inline constexpr const char* kNotConnected = "未连接！";
inline constexpr const char* kOurTurn = "我方进攻";
inline constexpr const char* kPeerTurn = "对方进攻";
inline constexpr const char* kWeHitAHead = "已击中敌方一个机头！";
inline constexpr const char* kPeerHitAHead = "已被敌方击中一个机头！";
inline constexpr const char* kWeHitBothHeads = "已击中敌方二个机头！";
inline constexpr const char* kPeerHitBothHeads = "已被敌方击中二个机头！";
}  // namespace texts

class PeerOpponent final : public Opponent {
public:
    PeerOpponent(TwoAircraftMatch& match, NetView& view, Link& link);

    // Opponent
    void NewRound() override;  // NewNetRound's own part
    void Start() override;     // PressStart
    bool PlacementLocked() const override;
    bool PlayerMayStrike() const override { return BothStarted() && turn_ == link_.Role(); }
    void Strike(int cell) override;  // PlayerNetStrike, once the match has checked the cell

    // A message from the peer, taken apart (chat is the screen's).
    void OnMessage(const Message& message);
    // A connection was made, either way round: the connecting side strikes
    // next. A strike left unanswered on the lost connection is void.
    void Connected();

    // A strike of this side's is out and unanswered in a running round.
    bool AwaitingAnswer() const { return awaitingAnswer_; }
    bool BothStarted() const { return connectorStarted_ && acceptorStarted_; }
    NetRole Turn() const { return turn_; }
    bool ConnectorStarted() const { return connectorStarted_; }
    bool AcceptorStarted() const { return acceptorStarted_; }
    const std::optional<std::array<Aircraft, 2>>& PeerAircraft() const { return peerAircraft_; }

private:
    void StartReceived();
    void AnswerIncomingStrike(int column, int row);
    void AnswerReceived(StrikeResult result);
    void HandleRoundOver(const Message& message);
    void ShowRunningTurn();
    // "游戏开始！" and the turn once both have started, else oneSideText.
    void ShowStartState(const char* oneSideText);
    void PassTurnTo(NetRole side);
    // The start flag of one side; Unconnected has none.
    bool Started(NetRole side) const;
    void MarkStarted(NetRole side);

    TwoAircraftMatch& match_;
    NetView& view_;
    Link& link_;

    bool connectorStarted_ = false;
    bool acceptorStarted_ = false;
    NetRole turn_ = NetRole::Connector;
    int lastStrikeColumn_ = 0;
    int lastStrikeRow_ = 0;
    bool awaitingAnswer_ = false;
    std::optional<std::array<Aircraft, 2>> peerAircraft_;
    // From the round-over message until the next round is prepared, while
    // this side's round-end box is open.
    bool roundOver_ = false;
    // The peer pressed start for the next round meanwhile.
    bool earlyStart_ = false;
};

}  // namespace kestrova::net

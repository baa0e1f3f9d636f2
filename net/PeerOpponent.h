#pragma once
// A person on another computer as the opponent. Neither side knows the
// other's aircraft: the defender decides every result and answers through
// messages, both press start before a round runs, and at a round's end the
// two layouts are exchanged. Plain C++: it reads decoded messages and writes
// through a Link.
#include "Link.h"
#include "Wire.h"

#include "game/Match.h"
#include "game/Opponent.h"

#include <array>
#include <optional>

namespace kestrova::net {

namespace texts {
inline constexpr const char* kGameStarts = "游戏开始！";
inline constexpr const char* kWaitingForPeer = "等待对方开始！";
inline constexpr const char* kPeerStarted = "对方已开始！";
inline constexpr const char* kNotConnected = "未连接！";
}  // namespace texts

class PeerOpponent final : public Opponent {
public:
    PeerOpponent(Match& match, GameView& view, Link& link);

    void NewRound() override;
    StartAnswer Start() override;
    std::optional<StrikeResult> AnswerStrike(int cell) override;
    std::optional<int> ChooseStrike(const OwnGrid&) override { return std::nullopt; }  // it comes as a message
    void StrikeResolved(int cell, const StrikeOutcome& outcome) override;
    bool Covers(int cell) const override;

    // A message from the peer, taken apart (chat is the screen's).
    void OnMessage(const Message& message);
    // A connection was made, either way round: the connecting side strikes next.
    void Connected();

    bool BothStarted() const { return connectorStarted_ && acceptorStarted_; }
    bool ConnectorStarted() const { return connectorStarted_; }
    bool AcceptorStarted() const { return acceptorStarted_; }
    // This side lost the round and waits for the winner's reply.
    bool AwaitingReply() const { return BothStarted() && !match_.Running() && !roundOver_; }
    // The side whose strike is next.
    NetRole Turn() const;
    const std::optional<std::array<Aircraft, 2>>& PeerAircraft() const { return peerAircraft_; }

private:
    void StartReceived();
    void HandleRoundOver(const Message& message);
    // "游戏开始！" and the round begins once both have started; else oneSideText.
    void ShowStartState(const char* oneSideText);
    // The connecting side strikes first.
    Side FirstStriker() const { return link_.Role() == NetRole::Connector ? Side::Player : Side::Opponent; }
    std::string OwnLayout(bool lossFlag) const;
    // The start flag of one side; Unconnected has none.
    bool Started(NetRole side) const;
    void MarkStarted(NetRole side);

    Match& match_;
    GameView& view_;
    Link& link_;

    bool connectorStarted_ = false;
    bool acceptorStarted_ = false;
    std::optional<std::array<Aircraft, 2>> peerAircraft_;
    // From the round-over message until the next round is prepared, while
    // this side's round-end box is open.
    bool roundOver_ = false;
    // The peer pressed start for the next round meanwhile.
    bool earlyStart_ = false;
};

}  // namespace kestrova::net

#include "PeerOpponent.h"

#include "game/TwoAircraftMatch.h"

namespace kestrova::net {

PeerOpponent::PeerOpponent(TwoAircraftMatch& match, NetView& view, Link& link)
    : match_(match), view_(view), link_(link) {}

bool PeerOpponent::Started(NetRole side) const {
    return side == NetRole::Connector ? connectorStarted_ : side == NetRole::Acceptor && acceptorStarted_;
}

void PeerOpponent::MarkStarted(NetRole side) {
    if (side == NetRole::Connector) connectorStarted_ = true;
    if (side == NetRole::Acceptor) acceptorStarted_ = true;
}

bool PeerOpponent::PlacementLocked() const { return Started(link_.Role()); }

void PeerOpponent::NewRound() {
    view_.ShowStatus("");
    connectorStarted_ = acceptorStarted_ = false;
    turn_ = NetRole::Connector;
    view_.ShowTurnLine("");
    awaitingAnswer_ = false;
    roundOver_ = false;
    if (earlyStart_) {
        // The peer's start for this round came while the last one's box was open.
        earlyStart_ = false;
        StartReceived();
    }
}

void PeerOpponent::ShowRunningTurn() { view_.ShowTurnLine(turn_ == link_.Role() ? texts::kOurTurn : texts::kPeerTurn); }

void PeerOpponent::ShowStartState(const char* oneSideText) {
    if (BothStarted()) {
        view_.ShowStatus(texts::kGameStarts);
        ShowRunningTurn();
    } else {
        view_.ShowStatus(oneSideText);
    }
}

void PeerOpponent::PassTurnTo(NetRole side) {
    turn_ = side;
    ShowRunningTurn();
}

void PeerOpponent::Start() {
    if (BothStarted()) return;
    if (link_.Role() != NetRole::Unconnected && !link_.GameSocketConnected()) {
        view_.ShowStatus(texts::kNotConnected);
        return;
    }
    MarkStarted(link_.Role());  // no flag while unconnected
    ShowStartState(texts::kWaitingForPeer);
    link_.Send(EncodeStart());
}

void PeerOpponent::Strike(int cell) {
    lastStrikeColumn_ = ColumnOf(cell);
    lastStrikeRow_ = RowOf(cell);
    awaitingAnswer_ = true;
    link_.Send(EncodeStrike(lastStrikeColumn_, lastStrikeRow_));
    PassTurnTo(OtherSide(link_.Role()));
    match_.CountTurn();
}

void PeerOpponent::Connected() {
    turn_ = NetRole::Connector;
    awaitingAnswer_ = false;
    if (BothStarted()) ShowRunningTurn();
}

void PeerOpponent::OnMessage(const Message& message) {
    if (match_.Ended() || link_.Role() == NetRole::Unconnected) return;
    switch (message.kind) {
    case MessageKind::Start: StartReceived(); break;
    case MessageKind::Strike: AnswerIncomingStrike(message.column, message.row); break;
    case MessageKind::HeadHit: AnswerReceived(StrikeResult::HeadHit); break;
    case MessageKind::BodyHit: AnswerReceived(StrikeResult::BodyHit); break;
    case MessageKind::Miss: AnswerReceived(StrikeResult::Miss); break;
    case MessageKind::RoundOver: HandleRoundOver(message); break;
    case MessageKind::Chat: break;
    }
}

void PeerOpponent::StartReceived() {
    if (roundOver_) {
        earlyStart_ = true;  // kept for the next round
        return;
    }
    if (link_.Role() != NetRole::Unconnected) MarkStarted(OtherSide(link_.Role()));
    ShowStartState(texts::kPeerStarted);
}

void PeerOpponent::AnswerIncomingStrike(int column, int row) {
    if (OffGrid(column, row)) return;
    const IncomingStrike strike = match_.ResolveIncomingStrike(CellOf(column, row));
    if (!strike.result) return;
    const OwnGrid& own = match_.Own();
    if (strike.roundLost) {
        // The second head: report the loss with the own layout, count the
        // round for the peer, and wait for the winner's reply.
        link_.Send(EncodeRoundOver(own.OwnAircraft(1), own.OwnAircraft(2), true));
        match_.CountRound(false);
        return;
    }
    switch (*strike.result) {
    case StrikeResult::HeadHit:
        view_.ShowStatus(texts::kPeerHitAHead);
        link_.Send(EncodeAnswer(StrikeResult::HeadHit));
        break;
    case StrikeResult::BodyHit: link_.Send(EncodeAnswer(StrikeResult::BodyHit)); break;
    case StrikeResult::Miss: link_.Send(EncodeAnswer(StrikeResult::Miss)); break;
    }
    PassTurnTo(link_.Role());
}

void PeerOpponent::AnswerReceived(StrikeResult result) {
    if (!awaitingAnswer_) return;  // no strike of ours is out
    awaitingAnswer_ = false;
    match_.ApplyAnswer(CellOf(lastStrikeColumn_, lastStrikeRow_), result);
    if (result == StrikeResult::HeadHit) view_.ShowStatus(texts::kWeHitAHead);
    PassTurnTo(OtherSide(link_.Role()));
}

void PeerOpponent::HandleRoundOver(const Message& message) {
    if (!BothStarted()) return;  // also the third "0" of every round end
    connectorStarted_ = acceptorStarted_ = false;
    awaitingAnswer_ = false;
    roundOver_ = true;
    const OwnGrid& own = match_.Own();
    link_.Send(EncodeRoundOver(own.OwnAircraft(1), own.OwnAircraft(2), false));
    peerAircraft_ = message.layout;
    if (peerAircraft_) {
        const std::array<Aircraft, 2> peer = *peerAircraft_;
        match_.RevealOpponent([peer](int cell) {
            return CoversCell(peer[0], cell) || CoversCell(peer[1], cell);
        });
    }
    if (message.length == 7) {
        view_.ShowStatus(texts::kPeerHitBothHeads);
        match_.CloseRound(false);
    } else if (message.length == 8) {
        match_.CountRound(true);
        match_.Target().SetMark(CellOf(lastStrikeColumn_, lastStrikeRow_), CellMark::StruckHead);
        view_.ShowStatus(texts::kWeHitBothHeads);
        match_.CloseRound(true);
    }
    // Any other length: the round stays over on this side.
}

}  // namespace kestrova::net

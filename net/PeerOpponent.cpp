#include "PeerOpponent.h"

#include "game/Board9.h"

namespace kestrova::net {

PeerOpponent::PeerOpponent(Match& match, GameView& view, Link& link) : match_(match), view_(view), link_(link) {}

bool PeerOpponent::Started(NetRole side) const {
    return side == NetRole::Connector ? connectorStarted_ : side == NetRole::Acceptor && acceptorStarted_;
}

void PeerOpponent::MarkStarted(NetRole side) {
    if (side == NetRole::Connector) connectorStarted_ = true;
    if (side == NetRole::Acceptor) acceptorStarted_ = true;
}

NetRole PeerOpponent::Turn() const {
    // Before any connection the side that will connect strikes first.
    if (link_.Role() == NetRole::Unconnected) return NetRole::Connector;
    return match_.Turn() == Side::Player ? link_.Role() : OtherRole(link_.Role());
}

std::string PeerOpponent::OwnLayout(bool lossFlag) const {
    return EncodeRoundOver(match_.Own().OwnAircraft(1), match_.Own().OwnAircraft(2), lossFlag);
}

void PeerOpponent::NewRound() {
    connectorStarted_ = acceptorStarted_ = false;
    roundOver_ = false;
    if (earlyStart_) {
        // The peer's start for this round came while the last one's box was open.
        earlyStart_ = false;
        StartReceived();
    }
}

void PeerOpponent::ShowStartState(const char* oneSideText) {
    if (!BothStarted()) {
        view_.ShowStatus(oneSideText);
        return;
    }
    view_.ShowStatus(texts::kGameStarts);
    match_.BeginRound(FirstStriker());
}

StartAnswer PeerOpponent::Start() {
    if (BothStarted()) return {};
    if (link_.Role() != NetRole::Unconnected && !link_.GameSocketConnected()) {
        view_.ShowStatus(texts::kNotConnected);
        return {};
    }
    MarkStarted(link_.Role());  // no flag while unconnected
    link_.Send(EncodeStart());
    if (BothStarted()) {
        view_.ShowStatus(texts::kGameStarts);
        return {true, FirstStriker()};
    }
    view_.ShowStatus(texts::kWaitingForPeer);
    return {link_.Role() != NetRole::Unconnected, std::nullopt};
}

std::optional<StrikeResult> PeerOpponent::AnswerStrike(int cell) {
    link_.Send(EncodeStrike(ColumnOf(cell), RowOf(cell)));
    return std::nullopt;  // the answer comes as a message
}

void PeerOpponent::StrikeResolved(int, const StrikeOutcome& outcome) {
    if (!outcome.result) return;
    // The last head is reported with the own layout; the winner's reply ends the round here.
    link_.Send(outcome.roundLost ? OwnLayout(true) : EncodeAnswer(*outcome.result));
}

bool PeerOpponent::Covers(int cell) const {
    return peerAircraft_ && (CoversCell((*peerAircraft_)[0], cell) || CoversCell((*peerAircraft_)[1], cell));
}

void PeerOpponent::Connected() { match_.RestartTurn(FirstStriker()); }

void PeerOpponent::OnMessage(const Message& message) {
    if (match_.Ended() || link_.Role() == NetRole::Unconnected) return;
    switch (message.kind) {
    case MessageKind::Start: StartReceived(); break;
    case MessageKind::Strike:
        if (!OffGrid(message.column, message.row)) match_.OpponentStrike(CellOf(message.column, message.row));
        break;
    case MessageKind::HeadHit: match_.AnswerArrived(StrikeResult::HeadHit); break;
    case MessageKind::BodyHit: match_.AnswerArrived(StrikeResult::BodyHit); break;
    case MessageKind::Miss: match_.AnswerArrived(StrikeResult::Miss); break;
    case MessageKind::RoundOver: HandleRoundOver(message); break;
    case MessageKind::Chat:
    case MessageKind::Introduction:
    case MessageKind::Heartbeat: break;  // the network game's
    }
}

void PeerOpponent::StartReceived() {
    if (roundOver_) {
        earlyStart_ = true;  // kept for the next round
        return;
    }
    // Lost here and waiting for the winner's reply: the winner starts only after it.
    if (match_.RoundDecided()) return;
    if (link_.Role() != NetRole::Unconnected) MarkStarted(OtherRole(link_.Role()));
    ShowStartState(texts::kPeerStarted);
}

void PeerOpponent::HandleRoundOver(const Message& message) {
    if (!BothStarted()) return;  // also the third "0" of every round end
    connectorStarted_ = acceptorStarted_ = false;
    roundOver_ = true;
    link_.Send(OwnLayout(false));
    peerAircraft_ = message.layout;
    const std::function<bool(int)> covered = [this](int cell) { return Covers(cell); };
    if (message.length == 7) match_.EndRound(false, covered);
    else if (message.length == 8) match_.EndRound(true, covered);
    else match_.AbandonRound(covered);  // the round stays over on this side
}

}  // namespace kestrova::net

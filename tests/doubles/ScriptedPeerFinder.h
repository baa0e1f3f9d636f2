#pragma once
// A finder for tests: the test says which peers appear and leave and what
// the responder does; announcing is only recorded. Like the real one, it
// delivers its signals from the event loop.
#include "netio/PeerFinder.h"

#include <QMetaObject>

#include <algorithm>

namespace kestrova::netio {

class ScriptedPeerFinder : public PeerFinder {
public:
    using PeerFinder::PeerFinder;

    void StartAnnouncing(quint16 port) override {
        announcedPort = port;
        ++starts;
    }
    void StopAnnouncing() override {
        announcedPort = 0;
        ++stops;
    }
    QString AnnouncedName() const override { return announcedPort ? name : QString(); }
    QList<FoundPeer> Peers() const override { return peers; }
    Responder ResponderState() const override { return responder; }

    // A peer appears, or changes when its id is already listed.
    void Appear(const FoundPeer& peer) {
        auto it = std::find_if(peers.begin(), peers.end(), [&](const FoundPeer& p) { return p.id == peer.id; });
        const bool fresh = it == peers.end();
        if (fresh) peers << peer;
        else *it = peer;
        Post([this, peer, fresh] {
            if (fresh) emit PeerAppeared(peer);
            else emit PeerChanged(peer);
        });
    }
    void Leave(quint64 id) {
        peers.erase(std::remove_if(peers.begin(), peers.end(), [&](const FoundPeer& p) { return p.id == id; }),
                    peers.end());
        Post([this, id] { emit PeerLeft(id); });
    }
    // The responder goes away (every peer leaves) or comes back.
    void SetResponder(Responder state) {
        if (state != Responder::Available)
            while (!peers.isEmpty()) Leave(peers.first().id);
        responder = state;
        Post([this, state] { emit ResponderChanged(state); });
    }

    QString name = QStringLiteral("测试 @ here");
    quint16 announcedPort = 0;
    int starts = 0;
    int stops = 0;
    QList<FoundPeer> peers;
    Responder responder = Responder::Available;

private:
    template <typename F>
    void Post(F f) {
        QMetaObject::invokeMethod(this, f, Qt::QueuedConnection);
    }
};

}  // namespace kestrova::netio

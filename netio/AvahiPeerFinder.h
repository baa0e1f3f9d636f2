#pragma once
// The finder on the desktop's DNS-SD responder, avahi-daemon, reached over
// the D-Bus system bus through libavahi-client, on the Qt event loop. With
// no bus or no daemon it reports so and keeps trying quietly: a responder
// that starts later is picked up.
#include "AvahiQtPoll.h"
#include "PeerFinder.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTimer>

#include <map>
#include <optional>
#include <tuple>

struct AvahiAddress;
struct AvahiClient;
struct AvahiEntryGroup;
struct AvahiServiceBrowser;
struct AvahiServiceResolver;

namespace kestrova::netio {

class AvahiPeerFinder : public PeerFinder {
    Q_OBJECT
public:
    // At most this many other copies are followed at once; more are ignored.
    static constexpr int kMaxPeers = 64;
    // How long to wait before trying again to reach a bus or a responder that failed.
    static constexpr int kRetryMs = 3000;

    // instanceName empty: OwnInstanceName().
    explicit AvahiPeerFinder(const QString& instanceName = {}, QObject* parent = nullptr);
    ~AvahiPeerFinder() override;

    void StartAnnouncing(quint16 port) override;
    void StopAnnouncing() override;
    QString AnnouncedName() const override { return announcedName_; }
    QList<FoundPeer> Peers() const override;
    Responder ResponderState() const override { return responder_; }

    // "<player's full name, else login> @ <host>".
    static QString OwnInstanceName();
    // An address as Avahi gives it; an IPv6 link-local one carries the
    // interface as its scope (its name, else its number).
    static QHostAddress ToHostAddress(const AvahiAddress& address, int interfaceIndex);

private:
    // One (interface, protocol) on which a peer's service was seen.
    struct Sighting {
        AvahiServiceResolver* resolver = nullptr;
        std::optional<FoundPeer> resolved;  // without id
    };
    using SightingKey = std::pair<int, int>;
    struct Peer {
        quint64 id = 0;
        std::map<SightingKey, Sighting> sightings;
        std::optional<FoundPeer> shown;  // as last reported
        quint64 order = 0;
    };
    using PeerKey = std::pair<QByteArray, QByteArray>;  // raw name, domain

    void Connect();
    void Retry();
    void NextName();
    void OnClientState(AvahiClient* client, int state);
    void DropClient();
    void ClientFailed();
    void BrowserFailed();
    void Browse();
    void Publish();
    void OnGroupState(AvahiEntryGroup* group, int state);
    void OnBrowse(int interface, int protocol, int event, const char* name, const char* type, const char* domain,
                  unsigned flags);
    void OnResolved(AvahiServiceResolver* r, int interface, int protocol, int event, const char* name,
                    const char* domain, const char* host, const AvahiAddress* address, quint16 port,
                    const QList<QByteArray>& txt, unsigned flags);
    void Show(Peer& peer);
    void ForgetPeers();
    void SetResponder(Responder state);

    friend struct AvahiGlue;

    AvahiQtPoll poll_;
    AvahiClient* client_ = nullptr;
    bool clientFailed_ = false;
    AvahiServiceBrowser* browser_ = nullptr;
    AvahiEntryGroup* group_ = nullptr;
    QTimer retry_;
    Responder responder_ = Responder::NoSystemBus;

    QByteArray baseName_;   // as asked
    QByteArray name_;       // as tried, after collisions
    QString announcedName_;
    quint16 port_ = 0;      // 0: not announcing
    int collisions_ = 0;

    std::map<PeerKey, Peer> peers_;
    quint64 nextId_ = 1;
    quint64 nextOrder_ = 0;
};

}  // namespace kestrova::netio

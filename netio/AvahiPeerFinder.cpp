/*
 * Announces this side as a service on the local network through the Avahi daemon and keeps a list
 * of the peers found there. Control comes in through Avahi's callbacks: the client's state starts
 * browsing and publishing, the browser adds and removes sightings of a peer, and a resolver fills
 * in each sighting's address. Show picks one sighting per peer and reports changes. Signals are
 * queued, so their handlers run outside Avahi's callbacks. The one timer, retry_, starts again
 * what failed, and clientFailed_ stops work on a broken client until it is freed.
 */
#include "AvahiPeerFinder.h"

#include "PeerText.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>

#include <QSysInfo>
#include <QtEndian>

#include <net/if.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace kestrova::netio {

namespace {

// How often one announcement takes a new name after a collision before it gives up.
constexpr int kMaxCollisions = 16;
// TXT items looked at, and the bytes kept of each.
constexpr int kMaxTxtItems = 32;
// Two bytes for "v=", then the longest value, then one more, so that a value over the limit still
// shows as too long after the cut.
constexpr int kMaxTxtItemBytes = 2 + PeerText::kMaxTxtValueBytes + 1;

QList<QByteArray> TxtItems(AvahiStringList* txt) {
    QList<QByteArray> items;
    // The items are copied because the list is Avahi's and lasts for the callback only. They come
    // from other machines, hence the limits on number and size; a null list gives an empty result.
    for (AvahiStringList* i = txt; i && items.size() < kMaxTxtItems; i = avahi_string_list_get_next(i)) {
        const size_t size = avahi_string_list_get_size(i);
        items << QByteArray(reinterpret_cast<const char*>(avahi_string_list_get_text(i)),
                            static_cast<int>(qMin<size_t>(size, kMaxTxtItemBytes)));
    }
    return items;
}

}  // namespace

// Avahi's callbacks, with its own types, handed on to the finder.
struct AvahiGlue {
    // Avahi's C interface calls plain functions, so the finder travels as the user pointer given
    // when each object was made. It has to outlive the client, which its destructor sees to.
    static void Client(AvahiClient* c, AvahiClientState state, void* self) {
        static_cast<AvahiPeerFinder*>(self)->OnClientState(c, state);
    }
    static void Group(AvahiEntryGroup* g, AvahiEntryGroupState state, void* self) {
        static_cast<AvahiPeerFinder*>(self)->OnGroupState(g, state);
    }
    static void Browse(AvahiServiceBrowser*, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
                       const char* name, const char* type, const char* domain, AvahiLookupResultFlags flags,
                       void* self) {
        static_cast<AvahiPeerFinder*>(self)->OnBrowse(interface, protocol, event, name, type, domain, flags);
    }
    static void Resolve(AvahiServiceResolver* r, AvahiIfIndex interface, AvahiProtocol protocol,
                        AvahiResolverEvent event, const char* name, const char*, const char* domain,
                        const char* host, const AvahiAddress* a, uint16_t port, AvahiStringList* txt,
                        AvahiLookupResultFlags flags, void* self) {
        static_cast<AvahiPeerFinder*>(self)->OnResolved(r, interface, protocol, event, name, domain, host, a, port,
                                                        TxtItems(txt), flags);
    }
};

AvahiPeerFinder::AvahiPeerFinder(const QString& instanceName, QObject* parent) : PeerFinder(parent) {
    // The base name is kept apart because collisions change name_, and a new announcement starts
    // from the base again.
    baseName_ = (instanceName.isEmpty() ? OwnInstanceName() : instanceName).toUtf8();
    name_ = baseName_;
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &AvahiPeerFinder::Retry);
    // Comes last, since Avahi may call back before it returns. State changes reported meanwhile
    // are queued, so an owner that connects its slots right after construction still gets them.
    Connect();
}

// Runs before the members are destroyed, so the client goes while the poll_ it works on still
// exists.
AvahiPeerFinder::~AvahiPeerFinder() { DropClient(); }

QString AvahiPeerFinder::OwnInstanceName() {
    QByteArray gecos, login;
    // The entry's strings lie in this buffer, so they are copied out below. When it is too small
    // or the user has no entry, the USER variable stands in.
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        gecos = found->pw_gecos ? found->pw_gecos : "";
        login = found->pw_name ? found->pw_name : "";
    } else {
        login = qgetenv("USER");
    }
    return PeerText::InstanceName(PeerText::PlayerName(gecos, login), QSysInfo::machineHostName());
}

QHostAddress AvahiPeerFinder::ToHostAddress(const AvahiAddress& address, int interfaceIndex) {
    // Avahi keeps the address in network byte order, QHostAddress takes the number in host order:
    // the bytes 192, 168, 1, 2 become 0xC0A80102.
    if (address.proto == AVAHI_PROTO_INET) return QHostAddress(qFromBigEndian(address.data.ipv4.address));
    if (address.proto != AVAHI_PROTO_INET6) return {};
    QHostAddress a(address.data.ipv6.address);
    // A link-local address means something on one interface only, so connecting to it needs the
    // scope: the interface's name, or its number when the name can't be found.
    if (a.isLinkLocal() && interfaceIndex > 0) {
        char name[IF_NAMESIZE];
        a.setScopeId(if_indextoname(static_cast<unsigned>(interfaceIndex), name) ? QString::fromLocal8Bit(name)
                                                                                   : QString::number(interfaceIndex));
    }
    return a;
}

void AvahiPeerFinder::Connect() {
    int error = 0;
    clientFailed_ = false;
    // With NO_FAIL a missing daemon is no error: the client is made and waits for one.
    // OnClientState is called before this returns, so clientFailed_ has to be down already.
    AvahiClient* c = avahi_client_new(poll_.Api(), AVAHI_CLIENT_NO_FAIL, &AvahiGlue::Client, this, &error);
    if (!c) {
        // A callback during the attempt may have stored a client that no longer exists.
        client_ = nullptr;
        const bool noBus = error == AVAHI_ERR_NO_DAEMON || error == AVAHI_ERR_DBUS_ERROR ||
                           error == AVAHI_ERR_DISCONNECTED;
        SetResponder(noBus ? Responder::NoSystemBus : Responder::Failed);
        retry_.start(kRetryMs);
        return;
    }
    client_ = c;
}

// The timer doesn't record what failed. Browse and Publish each return at once when their part is
// in place, so calling both is harmless.
void AvahiPeerFinder::Retry() {
    if (!client_) {
        Connect();
        return;
    }
    // The cleanup queued by ClientFailed makes the new client or starts the timer again.
    if (clientFailed_) return;
    Browse();
    Publish();
}

void AvahiPeerFinder::OnClientState(AvahiClient* c, int state) {
    if (!client_) client_ = c;  // the first call comes from inside avahi_client_new
    if (c != client_ || clientFailed_) return;
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        SetResponder(Responder::Available);
        Browse();
        Publish();
        break;
    case AVAHI_CLIENT_S_REGISTERING:
    case AVAHI_CLIENT_S_COLLISION:
        // The host's own name is being (re)established: ours waits for it.
        SetResponder(Responder::Available);
        Browse();
        // Emptied but kept: Publish fills it again when the client is back to running.
        if (group_) avahi_entry_group_reset(group_);
        announcedName_.clear();
        break;
    case AVAHI_CLIENT_CONNECTING:
        // No daemon (yet, or any more): the client waits for one by itself.
        SetResponder(Responder::NoDaemon);
        // The client lives on here, so the resolvers, the browser and the group are freed one by
        // one; the running state makes new ones.
        ForgetPeers();
        if (browser_) avahi_service_browser_free(browser_);
        if (group_) avahi_entry_group_free(group_);
        browser_ = nullptr;
        group_ = nullptr;
        announcedName_.clear();
        break;
    case AVAHI_CLIENT_FAILURE:
        ClientFailed();
        break;
    default:
        break;
    }
}

// The daemon or the bus went away, or the daemon refused us: start again
// with a new client, outside the old one's callback. Once gone, at once (the
// new client waits for a daemon by itself); refused, a little later.
void AvahiPeerFinder::ClientFailed() {
    const bool gone = avahi_client_errno(client_) == AVAHI_ERR_DISCONNECTED;
    SetResponder(gone ? Responder::NoDaemon : Responder::Failed);
    // Set before ForgetPeers, which reads it and then leaves the resolvers to be freed with the
    // client.
    clientFailed_ = true;
    ForgetPeers();  // their resolvers go with the client
    announcedName_.clear();
    QTimer::singleShot(0, this, [this, gone] {
        // Down again if the failed client has been replaced before this runs.
        if (!clientFailed_) return;
        DropClient();
        if (gone) Connect();
        else retry_.start(kRetryMs);
    });
}

void AvahiPeerFinder::DropClient() {
    // Comes first, while the client its resolvers belong to is still there and clientFailed_ still
    // tells whether to free them singly.
    ForgetPeers();
    // The client frees its browser, group and resolvers with itself.
    browser_ = nullptr;
    group_ = nullptr;
    if (client_) avahi_client_free(client_);
    client_ = nullptr;
    clientFailed_ = false;
}

void AvahiPeerFinder::Browse() {
    // An existing browser is kept, so each state change or retry may call this. It watches all
    // interfaces and both address families, which is why one peer can be sighted several times.
    if (!client_ || browser_) return;
    browser_ = avahi_service_browser_new(client_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, kServiceType, nullptr,
                                         static_cast<AvahiLookupFlags>(0), &AvahiGlue::Browse, this);
    if (!browser_) retry_.start(kRetryMs);
}

void AvahiPeerFinder::BrowserFailed() {
    ForgetPeers();
    // The browser is freed outside its own callback, then made anew.
    QTimer::singleShot(0, this, [this] {
        // The browser may have gone with its client in the meantime.
        if (!browser_) return;
        avahi_service_browser_free(browser_);
        browser_ = nullptr;
        retry_.start(kRetryMs);
    });
}

void AvahiPeerFinder::StartAnnouncing(quint16 port) {
    // The same port with a filled group is already announced or on its way; starting over would
    // take the service off the network for nothing.
    if (port == port_ && (group_ && !avahi_entry_group_is_empty(group_))) return;
    port_ = port;
    name_ = baseName_;
    collisions_ = 0;
    announcedName_.clear();
    // Publish leaves a filled group alone, so the old entry has to go first.
    if (group_) avahi_entry_group_reset(group_);
    Publish();
}

void AvahiPeerFinder::StopAnnouncing() {
    // With port 0 Publish does nothing, so a later retry or state change can't bring the
    // announcement back.
    port_ = 0;
    announcedName_.clear();
    if (group_) avahi_entry_group_reset(group_);  // says goodbye on the network
}

void AvahiPeerFinder::NextName() {
    // Gives "Name #2" for "Name" and "Name #3" for that. The result is Avahi's allocation: it is
    // copied into name_, then freed with Avahi's own function.
    char* next = avahi_alternative_service_name(name_.constData());
    name_ = next;
    avahi_free(next);
    ++collisions_;
}

void AvahiPeerFinder::Publish() {
    if (!client_ || clientFailed_ || port_ == 0 || collisions_ > kMaxCollisions) return;
    // Services can't be registered until the host's own name is settled; OnClientState calls again
    // once it is.
    if (avahi_client_get_state(client_) != AVAHI_CLIENT_S_RUNNING) return;
    if (!group_) group_ = avahi_entry_group_new(client_, &AvahiGlue::Group, this);
    if (!group_) {
        retry_.start(kRetryMs);
        return;
    }
    // A filled group is registered or being registered already.
    if (!avahi_entry_group_is_empty(group_)) return;
    const QByteArray txt = "v=" + QByteArray::number(kProtocolVersion);
    // A clash inside this daemon shows at once and is handled in the loop; one on the network
    // comes later through OnGroupState. Both raise the same count, so the base name and 16
    // alternatives are tried, then nothing more until StartAnnouncing clears it.
    while (collisions_ <= kMaxCollisions) {
        const int r = avahi_entry_group_add_service(group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                    static_cast<AvahiPublishFlags>(0), name_.constData(),
                                                    kServiceType, nullptr, nullptr, port_, txt.constData(), nullptr);
        if (r == AVAHI_ERR_COLLISION) {  // another client of this daemon has the name
            NextName();
            continue;
        }
        if (r < 0 || avahi_entry_group_commit(group_) < 0) {
            // Empties the group again, or the retry would take it for announced and stop.
            avahi_entry_group_reset(group_);
            retry_.start(kRetryMs);
        }
        return;
    }
}

void AvahiPeerFinder::OnGroupState(AvahiEntryGroup* g, int state) {
    if (g != group_) return;  // the first call comes from inside avahi_entry_group_new
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        // Set here alone: before this state the name may still turn out to be taken.
        announcedName_ = QString::fromUtf8(name_);
        break;
    case AVAHI_ENTRY_GROUP_COLLISION:  // a host on the network has the name
        announcedName_.clear();
        NextName();
        // Publish adds the service under the new name only to an empty group.
        avahi_entry_group_reset(group_);
        Publish();
        break;
    case AVAHI_ENTRY_GROUP_FAILURE:
        announcedName_.clear();
        avahi_entry_group_reset(group_);
        retry_.start(kRetryMs);
        break;
    default:
        break;
    }
}

void AvahiPeerFinder::OnBrowse(int interface, int protocol, int event, const char* name, const char* type,
                               const char* domain, unsigned flags) {
    if (event == AVAHI_BROWSER_FAILURE) {
        BrowserFailed();
        return;
    }
    // The other events, such as the end of the first sweep, name no service.
    if (event != AVAHI_BROWSER_NEW && event != AVAHI_BROWSER_REMOVE) return;
    if (!name || !type || !domain || qstrcmp(type, kServiceType) != 0) return;
    // A peer is its name and domain, a sighting the interface and address family it was seen on. A
    // machine reached over two interfaces with IPv4 and IPv6 is one peer with four sightings.
    const PeerKey key{QByteArray(name), QByteArray(domain)};
    const SightingKey where{interface, protocol};
    auto found = peers_.find(key);

    if (event == AVAHI_BROWSER_NEW) {
        // The flag covers this client's own services, so a second copy of the game on the same
        // machine is still found.
        if (flags & AVAHI_LOOKUP_RESULT_OUR_OWN) return;  // this very finder's announcement
        if (found == peers_.end()) {
            // Bounds the memory and the lookups that a crowded network can cause; peers already
            // known may still gain sightings.
            if (static_cast<int>(peers_.size()) >= kMaxPeers) return;
            found = peers_.emplace(key, Peer{}).first;
            // Ids count up, so a peer that leaves and comes back gets a new one.
            found->second.id = nextId_++;
        }
        Peer& peer = found->second;
        // A repeated report would overwrite a resolver that may still be running.
        if (peer.sightings.count(where)) return;
        Sighting& s = peer.sightings[where];
        // Only the address family it was seen on, so that each family is asked once.
        s.resolver = avahi_service_resolver_new(client_, interface, protocol, name, kServiceType, domain, protocol,
                                                static_cast<AvahiLookupFlags>(0), &AvahiGlue::Resolve, this);
        return;
    }

    if (found == peers_.end()) return;
    Peer& peer = found->second;
    auto s = peer.sightings.find(where);
    if (s == peer.sightings.end()) return;
    // Still set when the answer hasn't come yet; without this it would arrive for a sighting that
    // is gone.
    if (s->second.resolver) avahi_service_resolver_free(s->second.resolver);
    peer.sightings.erase(s);
    // Before the peer is erased, because Show needs its id to report it gone. With another
    // resolved sighting left, the peer stays and may just change its address.
    Show(peer);
    if (peer.sightings.empty()) peers_.erase(found);
}

void AvahiPeerFinder::OnResolved(AvahiServiceResolver* r, int interface, int protocol, int event, const char* name,
                                 const char* domain, const char* host, const AvahiAddress* address, quint16 port,
                                 const QList<QByteArray>& txt, unsigned) {
    Sighting* s = nullptr;
    Peer* peer = nullptr;
    if (name && domain) {
        auto p = peers_.find(PeerKey{QByteArray(name), QByteArray(domain)});
        if (p != peers_.end()) {
            auto i = p->second.sightings.find(SightingKey{interface, protocol});
            // The resolver has to be the sighting's own: a sighting that was removed and seen
            // again has a new one, and a late answer to the old must not fill it.
            if (i != p->second.sightings.end() && i->second.resolver == r) {
                peer = &p->second;
                s = &i->second;
            }
        }
    }
    // One answer is enough, so the resolver is freed whether it succeeded, failed or came too
    // late.
    avahi_service_resolver_free(r);
    if (!s) return;
    // Cleared so that OnBrowse and ForgetPeers don't free it a second time.
    s->resolver = nullptr;
    if (event != AVAHI_RESOLVER_FOUND || !address) return;  // left unresolved; seen again if it comes back

    FoundPeer p;
    p.hostName = PeerText::Shown(QByteArray(host ? host : ""));
    p.address = ToHostAddress(*address, interface);
    p.port = port;
    p.version = PeerText::VersionFromTxt(txt);
    p.name = PeerText::Shown(QByteArray(name));
    // The list needs something to show: the host's name, or failing that the address.
    if (p.name.isEmpty()) p.name = p.hostName.isEmpty() ? p.address.toString() : p.hostName;
    s->resolved = p;
    Show(*peer);
}

// Reports the peer as its best sighting shows it: IPv4 before IPv6.
void AvahiPeerFinder::Show(Peer& peer) {
    const FoundPeer* best = nullptr;
    for (const auto& [where, s] : peer.sightings) {
        if (!s.resolved) continue;
        // The first resolved sighting stands until an IPv4 one replaces one that isn't, so the
        // choice doesn't jump between equals.
        if (!best || (best->address.protocol() != QAbstractSocket::IPv4Protocol &&
                      s.resolved->address.protocol() == QAbstractSocket::IPv4Protocol))
            best = &*s.resolved;
    }
    if (!best) {
        if (peer.shown) {
            // The id is copied because the peer may be erased before the queued call runs.
            const quint64 id = peer.id;
            QMetaObject::invokeMethod(this, [this, id] { emit PeerLeft(id); }, Qt::QueuedConnection);
        }
        peer.shown.reset();
        return;
    }
    FoundPeer p = *best;
    p.id = peer.id;
    // A further sighting that doesn't change the best one causes no signal.
    if (peer.shown && *peer.shown == p) return;
    const bool fresh = !peer.shown;
    // Given when the peer is first shown, not when it is found; one that was lost and resolves
    // again goes to the end of the list.
    if (fresh) peer.order = nextOrder_++;
    peer.shown = p;
    if (fresh)
        QMetaObject::invokeMethod(this, [this, p] { emit PeerAppeared(p); }, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(this, [this, p] { emit PeerChanged(p); }, Qt::QueuedConnection);
}

void AvahiPeerFinder::ForgetPeers() {
    for (auto& [key, peer] : peers_) {
        // After a client failure the resolvers are left alone, since freeing the client frees them
        // too.
        for (auto& [where, s] : peer.sightings)
            if (s.resolver && !clientFailed_) avahi_service_resolver_free(s.resolver);
        // Peers that were never resolved were not announced to anyone, so they leave without a
        // signal.
        if (peer.shown) {
            const quint64 id = peer.id;
            QMetaObject::invokeMethod(this, [this, id] { emit PeerLeft(id); }, Qt::QueuedConnection);
        }
    }
    peers_.clear();
}

QList<FoundPeer> AvahiPeerFinder::Peers() const {
    std::vector<const Peer*> shown;
    for (const auto& [key, peer] : peers_)
        if (peer.shown) shown.push_back(&peer);
    // The map is ordered by name and domain; sorting by order keeps peers in the order they
    // appeared, so new ones join at the end.
    std::sort(shown.begin(), shown.end(), [](const Peer* a, const Peer* b) { return a->order < b->order; });
    QList<FoundPeer> out;
    for (const Peer* p : shown) out << *p->shown;
    return out;
}

void AvahiPeerFinder::SetResponder(Responder state) {
    if (state == responder_) return;
    responder_ = state;
    // The state is captured by value, so each queued signal tells its own change even if
    // responder_ has moved on by then.
    QMetaObject::invokeMethod(this, [this, state] { emit ResponderChanged(state); }, Qt::QueuedConnection);
}

}  // namespace kestrova::netio

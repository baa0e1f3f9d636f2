#include "AvahiQtPoll.h"

#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>
#include <sys/time.h>

#include <climits>
#include <memory>

using kestrova::netio::AvahiQtPoll;

// Avahi declares these two and leaves their contents to the loop.
struct AvahiWatch {
    AvahiWatch(AvahiQtPoll* o, int f, AvahiWatchEvent e, AvahiWatchCallback c, void* u)
        : owner(o), fd(f), wanted(e), callback(c), userdata(u) {}
    AvahiQtPoll* owner;
    int fd;
    AvahiWatchEvent wanted;
    AvahiWatchEvent happened = static_cast<AvahiWatchEvent>(0);  // only during the callback
    AvahiWatchCallback callback;
    void* userdata;
    std::unique_ptr<QSocketNotifier> read, write;
    bool inCallback = false;
    bool freed = false;
};

struct AvahiTimeout {
    AvahiTimeout(AvahiQtPoll* o, AvahiTimeoutCallback c, void* u) : owner(o), callback(c), userdata(u) {}
    AvahiQtPoll* owner;
    QTimer timer;
    AvahiTimeoutCallback callback;
    void* userdata;
    bool inCallback = false;
    bool freed = false;
};

namespace kestrova::netio {

namespace {

// A notifier is made when its direction is first wanted and only disabled
// afterwards: D-Bus keeps one watch for reading and another for writing on
// the same descriptor, and Qt wants one enabled notifier per direction.
void Want(AvahiWatch* w, std::unique_ptr<QSocketNotifier>& n, QSocketNotifier::Type type, bool on,
          void (*dispatch)(AvahiWatch*)) {
    if (!on) {
        if (n) n->setEnabled(false);
        return;
    }
    if (!n) {
        n = std::make_unique<QSocketNotifier>(w->fd, type);
        QObject::connect(n.get(), &QSocketNotifier::activated, n.get(), [w, dispatch] { dispatch(w); });
    }
    n->setEnabled(true);
}

// Milliseconds from now to an absolute time of day, rounded up so that the
// callback never runs before it.
int MsUntil(const struct timeval& tv) {
    struct timeval now;
    gettimeofday(&now, nullptr);
    const long long us = (tv.tv_sec - now.tv_sec) * 1000000LL + (tv.tv_usec - now.tv_usec);
    if (us <= 0) return 0;
    const long long ms = (us + 999) / 1000;
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

void Arm(AvahiTimeout* t, const struct timeval* tv) {
    if (!tv) {
        t->timer.stop();
        return;
    }
    t->timer.start(MsUntil(*tv));
}

}  // namespace

void AvahiQtPoll::Apply(AvahiWatch* w) {
    Want(w, w->read, QSocketNotifier::Read, w->wanted & AVAHI_WATCH_IN, &Dispatch);
    Want(w, w->write, QSocketNotifier::Write, w->wanted & AVAHI_WATCH_OUT, &Dispatch);
}

AvahiQtPoll::AvahiQtPoll() {
    api_.userdata = this;
    api_.watch_new = &WatchNew;
    api_.watch_update = &WatchUpdate;
    api_.watch_get_events = &WatchGetEvents;
    api_.watch_free = &WatchFree;
    api_.timeout_new = &TimeoutNew;
    api_.timeout_update = &TimeoutUpdate;
    api_.timeout_free = &TimeoutFree;
}

AvahiQtPoll::~AvahiQtPoll() {
    qDeleteAll(watches_);
    qDeleteAll(timeouts_);
}

AvahiWatch* AvahiQtPoll::WatchNew(const AvahiPoll* api, int fd, AvahiWatchEvent events, AvahiWatchCallback callback,
                                  void* userdata) {
    auto* owner = static_cast<AvahiQtPoll*>(api->userdata);
    auto* w = new AvahiWatch(owner, fd, events, callback, userdata);
    owner->watches_.insert(w);
    Apply(w);
    return w;
}

void AvahiQtPoll::WatchUpdate(AvahiWatch* w, AvahiWatchEvent events) {
    w->wanted = events;
    if (!w->freed) Apply(w);
}

AvahiWatchEvent AvahiQtPoll::WatchGetEvents(AvahiWatch* w) { return w->happened; }

void AvahiQtPoll::WatchFree(AvahiWatch* w) {
    w->owner->watches_.remove(w);
    if (w->inCallback) {
        w->freed = true;
        w->wanted = static_cast<AvahiWatchEvent>(0);
        Apply(w);
        return;
    }
    delete w;
}

// A notifier fired: ask the descriptor what it has (hang-ups and errors
// included) and hand that to Avahi; nothing when it turns out to have nothing.
void AvahiQtPoll::Dispatch(AvahiWatch* w) {
    if (w->freed || !w->wanted) return;
    struct pollfd p{w->fd, static_cast<short>(w->wanted & (AVAHI_WATCH_IN | AVAHI_WATCH_OUT)), 0};
    if (poll(&p, 1, 0) <= 0 || !p.revents) return;
    w->happened = static_cast<AvahiWatchEvent>(p.revents & (AVAHI_WATCH_IN | AVAHI_WATCH_OUT | AVAHI_WATCH_ERR |
                                                            AVAHI_WATCH_HUP));
    w->inCallback = true;
    w->callback(w, w->fd, w->happened, w->userdata);
    if (w->freed) {
        delete w;
        return;
    }
    w->inCallback = false;
    w->happened = static_cast<AvahiWatchEvent>(0);
}

AvahiTimeout* AvahiQtPoll::TimeoutNew(const AvahiPoll* api, const struct timeval* tv, AvahiTimeoutCallback callback,
                                      void* userdata) {
    auto* owner = static_cast<AvahiQtPoll*>(api->userdata);
    auto* t = new AvahiTimeout(owner, callback, userdata);
    t->timer.setSingleShot(true);
    t->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&t->timer, &QTimer::timeout, &t->timer, [t] { AvahiQtPoll::Fire(t); });
    owner->timeouts_.insert(t);
    Arm(t, tv);
    return t;
}

void AvahiQtPoll::TimeoutUpdate(AvahiTimeout* t, const struct timeval* tv) {
    if (!t->freed) Arm(t, tv);
}

void AvahiQtPoll::TimeoutFree(AvahiTimeout* t) {
    t->owner->timeouts_.remove(t);
    if (t->inCallback) {
        t->freed = true;
        t->timer.stop();
        return;
    }
    delete t;
}

void AvahiQtPoll::Fire(AvahiTimeout* t) {
    t->inCallback = true;
    t->callback(t, t->userdata);
    if (t->freed) {
        delete t;
        return;
    }
    t->inCallback = false;
}

}  // namespace kestrova::netio

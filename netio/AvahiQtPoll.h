#pragma once
// Avahi's event loop interface (AvahiPoll) on Qt's: a file descriptor watch
// is a pair of QSocketNotifiers, a timeout a QTimer. Everything runs on the
// thread that made it; callbacks come from the event loop only. A watch or
// timeout freed from its own callback goes once the callback returns.
#include <avahi-common/watch.h>

#include <QSet>

namespace kestrova::netio {

class AvahiQtPoll {
public:
    AvahiQtPoll();
    // Frees whatever Avahi left behind: free the client first.
    ~AvahiQtPoll();
    AvahiQtPoll(const AvahiQtPoll&) = delete;
    AvahiQtPoll& operator=(const AvahiQtPoll&) = delete;

    const AvahiPoll* Api() const { return &api_; }

    int LiveWatches() const { return static_cast<int>(watches_.size()); }
    int LiveTimeouts() const { return static_cast<int>(timeouts_.size()); }

private:
    static AvahiWatch* WatchNew(const AvahiPoll* api, int fd, AvahiWatchEvent events, AvahiWatchCallback callback,
                                void* userdata);
    static void WatchUpdate(AvahiWatch* w, AvahiWatchEvent events);
    static AvahiWatchEvent WatchGetEvents(AvahiWatch* w);
    static void WatchFree(AvahiWatch* w);
    static AvahiTimeout* TimeoutNew(const AvahiPoll* api, const struct timeval* tv, AvahiTimeoutCallback callback,
                                    void* userdata);
    static void TimeoutUpdate(AvahiTimeout* t, const struct timeval* tv);
    static void TimeoutFree(AvahiTimeout* t);

    static void Apply(AvahiWatch* w);
    static void Dispatch(AvahiWatch* w);
    static void Fire(AvahiTimeout* t);

    AvahiPoll api_;
    QSet<AvahiWatch*> watches_;
    QSet<AvahiTimeout*> timeouts_;
};

}  // namespace kestrova::netio

// The Avahi event loop adapter on a pipe: what it reports, when, and that a
// watch or timeout may free or re-arm itself from its own callback.
#include "netio/AvahiQtPoll.h"

#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <vector>

namespace kestrova::netio {
namespace {

// Upper limit for things that should happen. qWaitFor returns as soon as its condition holds, so
// only a failing test waits this long.
constexpr int kWaitMs = 2000;

struct Pipe {
    Pipe() {
        // Non-blocking, so that Drain ends with an error on an empty pipe where a blocking read
        // would hang the test.
        EXPECT_EQ(pipe2(fd, O_NONBLOCK | O_CLOEXEC), 0);
    }
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) close(f);
    }
    void Write() { ASSERT_EQ(write(fd[1], "x", 1), 1); }
    void Drain() {
        char b[64];
        // Stops at 0, when the writer is closed, as well as at -1, when the pipe is empty.
        while (read(fd[0], b, sizeof b) > 0) {}
    }
    void CloseWriter() {
        close(fd[1]);
        // Marks the end as closed, so the destructor does not close a descriptor number that may
        // have been reused since.
        fd[1] = -1;
    }
    int fd[2] = {-1, -1};
};

// What a watch's callback saw, and what it does about it.
struct WatchLog {
    explicit WatchLog(const AvahiPoll* a, Pipe* p = nullptr) : api(a), pipe(p) {}
    const AvahiPoll* api;
    Pipe* pipe;
    std::vector<int> events;
    std::vector<int> eventsAsked;  // watch_get_events from inside the callback
    bool freeSelf = false;

    // The order matters: watch_get_events needs a live watch, so freeing comes last and w is not
    // touched afterwards. self is the WatchLog handed to watch_new, which must outlive the watch.
    static void Callback(AvahiWatch* w, int, AvahiWatchEvent event, void* self) {
        auto* log = static_cast<WatchLog*>(self);
        log->events.push_back(event);
        log->eventsAsked.push_back(log->api->watch_get_events(w));
        // A byte left in the pipe would keep it readable and be reported again, which would spoil
        // the exact counts below.
        if (log->pipe) log->pipe->Drain();
        if (log->freeSelf) log->api->watch_free(w);
    }
};

TEST(AvahiQtPoll, WatchReportsInputOnlyWhenThereIsSomeAndWhileAsked) {
    AvahiQtPoll poll;
    const AvahiPoll* api = poll.Api();
    Pipe p;
    WatchLog log(api, &p);
    AvahiWatch* w = api->watch_new(api, p.fd[0], AVAHI_WATCH_IN, &WatchLog::Callback, &log);
    QTest::qWait(50);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(api->watch_get_events(w), 0);  // outside the callback

    p.Write();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.events.empty(); }, kWaitMs));
    EXPECT_EQ(log.events, std::vector<int>{AVAHI_WATCH_IN});
    EXPECT_EQ(log.eventsAsked, std::vector<int>{AVAHI_WATCH_IN});

    // An empty mask silences the watch without freeing it. The byte written next stays in the
    // pipe, so restoring the mask must bring the second report without another write.
    api->watch_update(w, static_cast<AvahiWatchEvent>(0));
    p.Write();
    QTest::qWait(50);
    EXPECT_EQ(log.events.size(), 1u);
    api->watch_update(w, AVAHI_WATCH_IN);  // what came meanwhile is reported now
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.events.size() == 2; }, kWaitMs));

    api->watch_free(w);
    EXPECT_EQ(poll.LiveWatches(), 0);
}

TEST(AvahiQtPoll, WatchReportsOutputAndHangUp) {
    AvahiQtPoll poll;
    const AvahiPoll* api = poll.Api();
    Pipe p;
    WatchLog out(api);
    // An empty pipe stays writable, so a watch for output that did not free itself would be called
    // over and over.
    out.freeSelf = true;
    api->watch_new(api, p.fd[1], AVAHI_WATCH_OUT, &WatchLog::Callback, &out);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !out.events.empty(); }, kWaitMs));
    EXPECT_EQ(out.events, std::vector<int>{AVAHI_WATCH_OUT});

    WatchLog in(api, &p);
    in.freeSelf = true;
    api->watch_new(api, p.fd[0], AVAHI_WATCH_IN, &WatchLog::Callback, &in);
    p.CloseWriter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !in.events.empty(); }, kWaitMs));
    // Tested as a bit, because other events may be reported together with the hang-up.
    EXPECT_TRUE(in.events[0] & AVAHI_WATCH_HUP);
    QTest::qWait(50);
    EXPECT_EQ(in.events.size(), 1u);  // freed from its callback: no second report of the hang-up
    EXPECT_EQ(poll.LiveWatches(), 0);
}

// D-Bus keeps two watches on its socket, one for each direction.
TEST(AvahiQtPoll, TwoWatchesOnOneSocketOneForEachDirection) {
    AvahiQtPoll poll;
    const AvahiPoll* api = poll.Api();
    int s[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, s), 0);
    // Neither log gets a pipe to drain. Each watch frees itself on its first report, so the unread
    // byte cannot cause a second one.
    WatchLog writing(api), reading(api);
    writing.freeSelf = true;
    reading.freeSelf = true;
    api->watch_new(api, s[0], AVAHI_WATCH_OUT, &WatchLog::Callback, &writing);
    api->watch_new(api, s[0], AVAHI_WATCH_IN, &WatchLog::Callback, &reading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writing.events.empty(); }, kWaitMs));
    // s[0] can be written at once but has nothing to read until s[1] sends, so a report here would
    // mean the two directions were mixed up.
    EXPECT_TRUE(reading.events.empty());
    ASSERT_EQ(write(s[1], "x", 1), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reading.events.empty(); }, kWaitMs));
    EXPECT_EQ(reading.events, std::vector<int>{AVAHI_WATCH_IN});
    EXPECT_EQ(poll.LiveWatches(), 0);
    close(s[0]);
    close(s[1]);
}

// An absolute time of day, as Avahi's timeouts take it. Whole seconds are carried over before the
// remainder is cut: 980000 µs plus 30 ms gives 1010000, which becomes one more second and 10000
// µs.
timeval InMs(int ms) {
    timeval tv;
    gettimeofday(&tv, nullptr);
    tv.tv_usec += ms * 1000L;
    tv.tv_sec += tv.tv_usec / 1000000;
    tv.tv_usec %= 1000000;
    return tv;
}

// Reads the same clock as InMs. Microseconds count only when the seconds are equal, and the exact
// due time already passes.
bool NotBefore(const timeval& due) {
    timeval now;
    gettimeofday(&now, nullptr);
    return now.tv_sec > due.tv_sec || (now.tv_sec == due.tv_sec && now.tv_usec >= due.tv_usec);
}

struct TimeoutLog {
    explicit TimeoutLog(const AvahiPoll* a) : api(a) {}
    const AvahiPoll* api;
    int fired = 0;
    // Once false it stays false, so a single early call among several is still seen at the end.
    bool onTime = true;
    timeval due{};
    int rearmTimes = 0;  // re-arm from the callback this many times
    bool freeSelf = false;

    static void Callback(AvahiTimeout* t, void* self) {
        auto* log = static_cast<TimeoutLog*>(self);
        ++log->fired;
        log->onTime = log->onTime && NotBefore(log->due);
        // Re-arming goes before freeing. With rearmTimes 3 and freeSelf set, calls one to three
        // re-arm and the fourth frees.
        if (log->rearmTimes > 0) {
            --log->rearmTimes;
            // due is replaced before the timeout is updated, so the next call is checked against
            // its own time and not the previous one.
            log->due = InMs(5);
            log->api->timeout_update(t, &log->due);
        } else if (log->freeSelf) {
            log->api->timeout_free(t);
        }
    }
};

TEST(AvahiQtPoll, TimeoutFiresOnceNeverEarlyAndCanBeReArmedOrDisabled) {
    AvahiQtPoll poll;
    const AvahiPoll* api = poll.Api();
    TimeoutLog log(api);
    log.due = InMs(30);
    AvahiTimeout* t = api->timeout_new(api, &log.due, &TimeoutLog::Callback, &log);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.fired == 1; }, kWaitMs));
    // Well past the first due time, so a timer that repeated would have fired again by now.
    QTest::qWait(50);
    EXPECT_EQ(log.fired, 1);
    EXPECT_TRUE(log.onTime);

    log.due = InMs(20);
    api->timeout_update(t, &log.due);
    // A null time disarms the timeout but keeps it alive: the same t is armed again below.
    api->timeout_update(t, nullptr);  // disabled before it is due
    QTest::qWait(60);
    EXPECT_EQ(log.fired, 1);

    log.due = InMs(-1000);  // already past: at once
    api->timeout_update(t, &log.due);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.fired == 2; }, kWaitMs));
    api->timeout_free(t);
    EXPECT_EQ(poll.LiveTimeouts(), 0);
}

TEST(AvahiQtPoll, TimeoutReArmsAndFreesItselfFromItsCallback) {
    AvahiQtPoll poll;
    const AvahiPoll* api = poll.Api();
    TimeoutLog log(api);
    log.rearmTimes = 3;
    log.freeSelf = true;
    log.due = InMs(1);
    api->timeout_new(api, &log.due, &TimeoutLog::Callback, &log);
    // Waits for the timeout to be gone rather than for a count, because the callback raises fired
    // before it frees.
    ASSERT_TRUE(QTest::qWaitFor([&] { return poll.LiveTimeouts() == 0; }, kWaitMs));
    EXPECT_EQ(log.fired, 4);
    EXPECT_TRUE(log.onTime);

    TimeoutLog never(api);
    // Created with no time at all, a timeout exists and is counted but must stay silent.
    api->timeout_new(api, nullptr, &TimeoutLog::Callback, &never);
    QTest::qWait(50);
    EXPECT_EQ(never.fired, 0);
    EXPECT_EQ(poll.LiveTimeouts(), 1);  // left to the poll's destructor
}

}  // namespace
}  // namespace kestrova::netio

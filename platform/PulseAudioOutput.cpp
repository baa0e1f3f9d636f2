/*
 * Plays a rendered music stream and ready-made clips through libpulse, whose functions are looked
 * up with dlopen and dlsym. Open() builds a Connection, starts its loop thread and waits for the
 * context to be ready; the music and clip streams are connected later, on first need. Callbacks on
 * the loop's thread pull music through `render` and count state changes, which wake callers
 * blocked in WaitFor(). Lock order is the loop's lock first, then `mutex`: callbacks already hold
 * the former when they take the latter, so no caller may take them the other way round.
 */
#include "PulseAudioOutput.h"

#include <pulse/pulseaudio.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace kestrova::platform {

namespace {

// One list drives both the declaring and the resolving of the pointers, so a libpulse function
// called through Pulse() has to be added here.
#define KESTROVA_PULSE_FUNCTIONS(X) \
    X(pa_threaded_mainloop_new) \
    X(pa_threaded_mainloop_free) \
    X(pa_threaded_mainloop_start) \
    X(pa_threaded_mainloop_stop) \
    X(pa_threaded_mainloop_lock) \
    X(pa_threaded_mainloop_unlock) \
    X(pa_threaded_mainloop_get_api) \
    X(pa_threaded_mainloop_set_name) \
    X(pa_context_new) \
    X(pa_context_set_state_callback) \
    X(pa_context_connect) \
    X(pa_context_disconnect) \
    X(pa_context_get_state) \
    X(pa_context_unref) \
    X(pa_stream_new) \
    X(pa_stream_set_state_callback) \
    X(pa_stream_set_write_callback) \
    X(pa_stream_connect_playback) \
    X(pa_stream_get_state) \
    X(pa_stream_write) \
    X(pa_stream_flush) \
    X(pa_stream_disconnect) \
    X(pa_stream_unref) \
    X(pa_operation_unref)

struct PulseLibrary {
// decltype takes only the type from the header, so these pointers create no link-time need of
// libpulse; `::` picks the global function rather than the member being declared.
#define KESTROVA_DECLARE(name) decltype(&::name) name = nullptr;
    KESTROVA_PULSE_FUNCTIONS(KESTROVA_DECLARE)
#undef KESTROVA_DECLARE
    bool loaded = false;

    PulseLibrary() {
        void* handle = ::dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        bool all = true;
#define KESTROVA_RESOLVE(name) \
    name = reinterpret_cast<decltype(name)>(::dlsym(handle, #name)); \
    all = all && name;
        KESTROVA_PULSE_FUNCTIONS(KESTROVA_RESOLVE)
#undef KESTROVA_RESOLVE
        loaded = all;
    }
};

// The lookup runs once, on the first call, and its result holds for the process: a library that
// failed to load is not tried again.
const PulseLibrary& Pulse() {
    static const PulseLibrary library;
    return library;
}

constexpr std::size_t kFrameBytes = 2 * sizeof(float);

// Holds the main loop's lock for a scope.
class Locked {
public:
    // Not for use in a callback: the loop's thread already holds this lock there, and libpulse
    // forbids taking it on that thread.
    explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) { Pulse().pa_threaded_mainloop_lock(loop_); }
    ~Locked() { Pulse().pa_threaded_mainloop_unlock(loop_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

}  // namespace

// The main loop and everything on it. The loop's lock guards the PulseAudio
// objects; `mutex` guards what the state callbacks report, so that a caller
// can wait for the server with a time limit.
struct PulseAudioOutput::Connection {
    std::string name;
    Format format;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* music = nullptr;
    pa_stream* clips = nullptr;
    Render render;
    std::vector<float> buffer;  // one period, for `render`

    std::mutex mutex;
    std::condition_variable changed;
    // Once set it is never cleared, so every later WaitFor() fails at once.
    bool broken = false;
    int reports = 0;  // state changes so far

    ~Connection() {
        const PulseLibrary& pa = Pulse();
        if (!loop) return;
        // Must be called without the loop's lock, since it waits for a thread that may need it.
        pa.pa_threaded_mainloop_stop(loop);  // from here on nothing runs on the loop's thread
        for (pa_stream* stream : {music, clips}) Drop(stream);
        if (context) {
            pa.pa_context_set_state_callback(context, nullptr, nullptr);
            pa.pa_context_disconnect(context);
            pa.pa_context_unref(context);
        }
        pa.pa_threaded_mainloop_free(loop);
    }

    // The caller holds the loop's lock or has stopped the loop. Clearing the callbacks first keeps
    // a wanted disconnect from reaching Report() as a failure and marking the connection broken.
    static void Drop(pa_stream* stream) {
        if (!stream) return;
        const PulseLibrary& pa = Pulse();
        pa.pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa.pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa.pa_stream_disconnect(stream);
        pa.pa_stream_unref(stream);
    }

    void Report(bool failed) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            broken = broken || failed;
            ++reports;
        }
        changed.notify_all();
    }

    static void OnContextState(pa_context* c, void* data) {
        const pa_context_state_t state = Pulse().pa_context_get_state(c);
        static_cast<Connection*>(data)->Report(!PA_CONTEXT_IS_GOOD(state));
    }

    static void OnStreamState(pa_stream* s, void* data) {
        const pa_stream_state_t state = Pulse().pa_stream_get_state(s);
        static_cast<Connection*>(data)->Report(!PA_STREAM_IS_GOOD(state));
    }

    // The server asks for more music: whole periods, rendered as asked.
    static void OnWrite(pa_stream* stream, std::size_t bytes, void* data) {
        auto* self = static_cast<Connection*>(data);
        while (bytes >= kFrameBytes) {
            // With 882-frame periods (7056 bytes), a request of 10000 bytes is served as 882
            // frames and then 368, which uses it up exactly. Less than one frame left over ends
            // the loop.
            const int frames = static_cast<int>(std::min<std::size_t>(bytes / kFrameBytes, self->format.periodFrames));
            self->render(self->buffer.data(), frames);
            // The null free callback makes libpulse copy the data, so `buffer` can be filled again
            // at once.
            if (Pulse().pa_stream_write(stream, self->buffer.data(), frames * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return;
            bytes -= frames * kFrameBytes;
        }
    }

    // Waits, without the loop's lock, until `ready` (read under the loop's
    // lock) says yes or no, or the connect time is up.
    bool WaitFor(const std::function<int()>& ready) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(format.connectTimeoutMs);
        for (;;) {
            int seen = 0;
            {
                std::lock_guard<std::mutex> lock(mutex);
                // Read before `ready` is asked: if it is 3 here and a change makes it 4 during the
                // check, the wait below sees 4 != 3 and loops instead of sleeping through that
                // change.
                seen = reports;
                if (broken) return false;
            }
            int answer = 0;
            {
                Locked locked(loop);
                answer = ready();
            }
            if (answer != 0) return answer > 0;
            std::unique_lock<std::mutex> lock(mutex);
            if (!changed.wait_until(lock, deadline, [&] { return reports != seen || broken; })) return false;
        }
    }

    // 1 for ready, 0 for still being set up, -1 for failed or ended, as WaitFor() expects.
    static int Verdict(pa_stream* stream) {
        const pa_stream_state_t state = Pulse().pa_stream_get_state(stream);
        return state == PA_STREAM_READY ? 1 : PA_STREAM_IS_GOOD(state) ? 0 : -1;
    }

    // A playback stream, ready; null when the server refuses it.
    pa_stream* Connect(const char* role, const pa_buffer_attr& attr, pa_stream_flags_t flags, bool withWrite) {
        const PulseLibrary& pa = Pulse();
        pa_stream* stream = nullptr;
        {
            Locked locked(loop);
            const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(format.rate), 2};
            stream = pa.pa_stream_new(context, role, &spec, nullptr);
            if (!stream) return nullptr;
            pa.pa_stream_set_state_callback(stream, &Connection::OnStreamState, this);
            if (withWrite) pa.pa_stream_set_write_callback(stream, &Connection::OnWrite, this);
            if (pa.pa_stream_connect_playback(stream, nullptr, &attr, flags, nullptr, nullptr) < 0) {
                Drop(stream);
                return nullptr;
            }
        }
        // The lock is released by now, as the loop's thread needs it to bring the stream to a
        // verdict.
        if (WaitFor([stream] { return Verdict(stream); })) return stream;
        Locked locked(loop);
        Drop(stream);
        return nullptr;
    }

    std::uint32_t PeriodBytes() const { return static_cast<std::uint32_t>(format.periodFrames * kFrameBytes); }
};

std::unique_ptr<PulseAudioOutput> PulseAudioOutput::Open(const char* name, const Format& format) {
    const PulseLibrary& pa = Pulse();
    // A zero period would make OnWrite() loop for ever, taking nothing off `bytes`.
    if (!pa.loaded || format.rate <= 0 || format.periodFrames <= 0) return nullptr;
    // Every early return below frees what has been made so far through ~Connection(). The Locked
    // scope ends before that, so the loop is stopped without its lock.
    auto connection = std::make_unique<Connection>();
    Connection& c = *connection;
    c.name = name;
    c.format = format;
    c.buffer.resize(static_cast<std::size_t>(format.periodFrames) * 2);
    c.loop = pa.pa_threaded_mainloop_new();
    if (!c.loop) return nullptr;
    pa.pa_threaded_mainloop_set_name(c.loop, "pulse-out");
    {
        Locked locked(c.loop);
        c.context = pa.pa_context_new(pa.pa_threaded_mainloop_get_api(c.loop), name);
        if (!c.context) return nullptr;
        pa.pa_context_set_state_callback(c.context, &Connection::OnContextState, &c);
        if (pa.pa_context_connect(c.context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) return nullptr;
    }
    if (pa.pa_threaded_mainloop_start(c.loop) < 0) return nullptr;
    pa_context* context = c.context;
    const bool ready = c.WaitFor([context] {
        const pa_context_state_t state = Pulse().pa_context_get_state(context);
        return state == PA_CONTEXT_READY ? 1 : PA_CONTEXT_IS_GOOD(state) ? 0 : -1;
    });
    if (!ready) return nullptr;
    return std::unique_ptr<PulseAudioOutput>(new PulseAudioOutput(std::move(connection)));
}

PulseAudioOutput::PulseAudioOutput(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

PulseAudioOutput::~PulseAudioOutput() = default;

bool PulseAudioOutput::StartMusic(Render render) {
    Connection& c = *connection_;
    // A second start keeps the running stream and ignores the new `render`.
    if (c.music) return true;
    if (!render) return false;
    // Stored before connecting, because OnWrite() can run while Connect() is still waiting.
    c.render = std::move(render);
    // One period asked for at a time, on the sink's rhythm; the server keeps
    // about three queued.
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = 2 * c.PeriodBytes();
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = c.PeriodBytes();
    attr.fragsize = static_cast<std::uint32_t>(-1);
    pa_stream* stream = c.Connect("Kestrova music", attr, PA_STREAM_EARLY_REQUESTS, true);
    Locked locked(c.loop);
    c.music = stream;
    return stream != nullptr;
}

// Taking the lock waits for a running OnWrite() to finish, so `render` is not in use once this
// returns. Must not be called from `render` itself, which runs on the loop's thread.
void PulseAudioOutput::StopMusic() {
    Connection& c = *connection_;
    Locked locked(c.loop);
    Connection::Drop(c.music);
    c.music = nullptr;
}

bool PulseAudioOutput::MusicStarted() const {
    Locked locked(connection_->loop);
    return connection_->music != nullptr;
}

bool PulseAudioOutput::PlayClip(Clip clip) {
    Connection& c = *connection_;
    const PulseLibrary& pa = Pulse();
    bool connected = false;
    {
        Locked locked(c.loop);
        connected = c.clips != nullptr;
    }
    if (!connected) {
        if (!clip) return true;  // nothing sounds yet
        // Starts as soon as anything is written (the server then mixes it in
        // at once) and stops when it runs dry, so it asks for nothing between
        // clips. Asking in large steps keeps a clip to a few wakeups; the
        // sink is asked for a latency of one period (the target less two
        // steps).
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        // With 7056-byte periods the target is 63504 bytes and a step 28224, which leaves 63504 -
        // 2 * 28224 = 7056, one period.
        attr.tlength = 9 * c.PeriodBytes();
        attr.prebuf = kFrameBytes;
        attr.minreq = 4 * c.PeriodBytes();
        attr.fragsize = static_cast<std::uint32_t>(-1);
        pa_stream* stream = c.Connect("Kestrova cues", attr, PA_STREAM_NOFLAGS, false);
        if (!stream) return false;
        Locked locked(c.loop);
        c.clips = stream;
    }
    Locked locked(c.loop);
    // Flush and write travel in order on the one connection, so there is no need to wait for the
    // flush; releasing the operation does not cancel it.
    if (pa_operation* flushed = pa.pa_stream_flush(c.clips, nullptr, nullptr)) pa.pa_operation_unref(flushed);
    if (!clip || clip->empty()) return true;
    // The samples are copied here, so the caller's shared pointer may go as soon as this returns.
    return pa.pa_stream_write(c.clips, clip->data(), clip->size() * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE) >= 0;
}

// Takes only `mutex`, so it does not wait while the loop's thread is busy rendering.
bool PulseAudioOutput::Broken() const {
    std::lock_guard<std::mutex> lock(connection_->mutex);
    return connection_->broken;
}

}  // namespace kestrova::platform

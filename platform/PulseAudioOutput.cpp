#include "PulseAudioOutput.h"

#include <pulse/pulseaudio.h>

#include <dlfcn.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrova::platform {

namespace {

#define KESTROVA_PULSE_FUNCTIONS(X) \
    X(pa_mainloop_new) \
    X(pa_mainloop_free) \
    X(pa_mainloop_get_api) \
    X(pa_mainloop_prepare) \
    X(pa_mainloop_poll) \
    X(pa_mainloop_dispatch) \
    X(pa_mainloop_wakeup) \
    X(pa_context_new) \
    X(pa_context_connect) \
    X(pa_context_disconnect) \
    X(pa_context_get_state) \
    X(pa_context_unref) \
    X(pa_stream_new) \
    X(pa_stream_set_write_callback) \
    X(pa_stream_connect_playback) \
    X(pa_stream_get_state) \
    X(pa_stream_write) \
    X(pa_stream_disconnect) \
    X(pa_stream_unref)

struct PulseLibrary {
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

const PulseLibrary& Pulse() {
    static const PulseLibrary library;
    return library;
}

constexpr std::size_t kFrameBytes = 2 * sizeof(float);

}  // namespace

struct PulseAudioOutput::Loop {
    enum class State { Connecting, Playing, Ended };

    std::string name;
    Format format;
    Render render;
    std::vector<float> buffer;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable changed;
    State state = State::Connecting;
    bool quit = false;
    pa_mainloop* mainloop = nullptr;  // set while the thread runs it

    void Set(State s) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            state = s;
        }
        changed.notify_all();
    }

    bool Quitting() {
        std::lock_guard<std::mutex> lock(mutex);
        return quit;
    }

    // The server asks for more: whole periods, rendered as asked.
    static void OnWrite(pa_stream* stream, std::size_t bytes, void* data) {
        auto* self = static_cast<Loop*>(data);
        while (bytes >= kFrameBytes) {
            const int frames = static_cast<int>(std::min<std::size_t>(bytes / kFrameBytes, self->format.periodFrames));
            self->render(self->buffer.data(), frames);
            if (Pulse().pa_stream_write(stream, self->buffer.data(), frames * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return;
            bytes -= frames * kFrameBytes;
        }
    }

    pa_stream* Connect(pa_context* context) {
        const PulseLibrary& pa = Pulse();
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(format.rate), 2};
        pa_stream* stream = pa.pa_stream_new(context, name.c_str(), &spec, nullptr);
        if (!stream) return nullptr;
        const auto period = static_cast<std::uint32_t>(format.periodFrames * kFrameBytes);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = 2 * period;
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = period;
        attr.fragsize = static_cast<std::uint32_t>(-1);
        pa.pa_stream_set_write_callback(stream, &Loop::OnWrite, this);
        if (pa.pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
            pa.pa_stream_unref(stream);
            return nullptr;
        }
        return stream;
    }

    void Run() {
        const PulseLibrary& pa = Pulse();
        pa_mainloop* loop = pa.pa_mainloop_new();
        if (!loop) {
            Set(State::Ended);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            mainloop = loop;
        }
        pa_context* context = pa.pa_context_new(pa.pa_mainloop_get_api(loop), name.c_str());
        pa_stream* stream = nullptr;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(format.connectTimeoutMs);
        bool playing = false;
        if (context && pa.pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
            while (!Quitting()) {
                const pa_context_state_t contextState = pa.pa_context_get_state(context);
                if (!PA_CONTEXT_IS_GOOD(contextState)) break;
                if (contextState == PA_CONTEXT_READY && !stream && !(stream = Connect(context))) break;
                if (stream) {
                    const pa_stream_state_t streamState = pa.pa_stream_get_state(stream);
                    if (!PA_STREAM_IS_GOOD(streamState)) break;
                    if (streamState == PA_STREAM_READY && !playing) {
                        playing = true;
                        Set(State::Playing);
                    }
                }
                int timeoutUs = -1;
                if (!playing) {
                    const auto left = deadline - std::chrono::steady_clock::now();
                    if (left <= std::chrono::steady_clock::duration::zero()) break;
                    timeoutUs = static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(left).count());
                }
                if (pa.pa_mainloop_prepare(loop, timeoutUs) < 0 || pa.pa_mainloop_poll(loop) < 0 ||
                    pa.pa_mainloop_dispatch(loop) < 0)
                    break;
            }
        }
        Set(State::Ended);
        {
            std::lock_guard<std::mutex> lock(mutex);
            mainloop = nullptr;
        }
        if (stream) {
            pa.pa_stream_disconnect(stream);
            pa.pa_stream_unref(stream);
        }
        if (context) {
            pa.pa_context_disconnect(context);
            pa.pa_context_unref(context);
        }
        pa.pa_mainloop_free(loop);
    }
};

std::unique_ptr<PulseAudioOutput> PulseAudioOutput::Open(const char* name, const Format& format, Render render) {
    if (!Pulse().loaded || !render || format.rate <= 0 || format.periodFrames <= 0) return nullptr;
    auto loop = std::make_unique<Loop>();
    loop->name = name;
    loop->format = format;
    loop->render = std::move(render);
    loop->buffer.resize(static_cast<std::size_t>(format.periodFrames) * 2);
    Loop* running = loop.get();
    loop->thread = std::thread([running] {
        pthread_setname_np(pthread_self(), "pulse-out");
        running->Run();
    });
    std::unique_lock<std::mutex> lock(loop->mutex);
    loop->changed.wait(lock, [&] { return loop->state != Loop::State::Connecting; });  // Run() gives up in time
    const bool playing = loop->state == Loop::State::Playing;
    lock.unlock();
    if (!playing) {
        loop->thread.join();
        return nullptr;
    }
    return std::unique_ptr<PulseAudioOutput>(new PulseAudioOutput(std::move(loop)));
}

PulseAudioOutput::PulseAudioOutput(std::unique_ptr<Loop> loop) : loop_(std::move(loop)) {}

PulseAudioOutput::~PulseAudioOutput() {
    {
        std::lock_guard<std::mutex> lock(loop_->mutex);
        loop_->quit = true;
        if (loop_->mainloop) Pulse().pa_mainloop_wakeup(loop_->mainloop);
    }
    loop_->thread.join();
}

bool PulseAudioOutput::Broken() const {
    std::lock_guard<std::mutex> lock(loop_->mutex);
    return loop_->state == Loop::State::Ended;
}

}  // namespace kestrova::platform

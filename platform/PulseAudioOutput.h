#pragma once
// A playback stream to the PulseAudio server (or PipeWire's), for music and
// cues rather than live playing: the server asks for one period at a time and
// keeps two queued, so the stream's one thread wakes about twice a period and
// a new sound is heard within two periods. (FluidSynth's own PulseAudio
// driver leaves the request size to the server, which then asks for a
// quarter of the queue at a time, a few hundred times a second.)
//
// libpulse is opened at run time; without it, or without a server, Open()
// gives null.
#include <functional>
#include <memory>

namespace kestrova::platform {

class PulseAudioOutput {
public:
    // Fills `frames` stereo frames of interleaved floats. Runs on the
    // stream's thread.
    using Render = std::function<void(float* interleaved, int frames)>;

    struct Format {
        int rate = 44100;
        int periodFrames = 882;
        int connectTimeoutMs = 5000;  // a server that never answers is given up
    };

    // Connects and starts playing; null when no server takes the stream.
    static std::unique_ptr<PulseAudioOutput> Open(const char* name, const Format& format, Render render);
    ~PulseAudioOutput();  // stops the stream and disconnects
    PulseAudioOutput(const PulseAudioOutput&) = delete;
    PulseAudioOutput& operator=(const PulseAudioOutput&) = delete;

    // True once the server has gone away or dropped the stream.
    bool Broken() const;

    struct Loop;

private:
    explicit PulseAudioOutput(std::unique_ptr<Loop> loop);
    std::unique_ptr<Loop> loop_;
};

}  // namespace kestrova::platform

#pragma once
// Playback to the PulseAudio server (or PipeWire's) on one connection with
// one thread, for music and cues rather than live playing:
//
// - the music stream asks for one period at a time on the sink's own
//   rhythm, so its thread wakes once a period (asked to adjust the latency
//   instead, the server answers each request and each shared block it hands
//   back separately, twice a period);
// - a clip (a cue, rendered beforehand) is written whole to a stream of its
//   own, which plays it at once and wakes nobody while it sounds; the next
//   clip flushes what is left of the last.
//
// libpulse is opened at run time; without it, or without a server, Open()
// gives null.
#include <functional>
#include <memory>
#include <vector>

namespace kestrova::platform {

class PulseAudioOutput {
public:
    // Fills `frames` stereo frames of interleaved floats. Runs on the
    // connection's thread.
    using Render = std::function<void(float* interleaved, int frames)>;
    // Interleaved stereo floats at the format's rate.
    using Clip = std::shared_ptr<const std::vector<float>>;

    struct Format {
        int rate = 44100;
        int periodFrames = 882;
        int connectTimeoutMs = 5000;  // a server that never answers is given up
    };

    // Connects; null when no server takes the connection in time.
    static std::unique_ptr<PulseAudioOutput> Open(const char* name, const Format& format);
    ~PulseAudioOutput();  // stops both streams and disconnects
    PulseAudioOutput(const PulseAudioOutput&) = delete;
    PulseAudioOutput& operator=(const PulseAudioOutput&) = delete;

    // Starts the music stream; false when the server refuses it.
    bool StartMusic(Render render);
    // After it `render` is no longer called.
    void StopMusic();
    bool MusicStarted() const;

    // Plays `clip` at once, cutting off the clip still sounding; a null clip
    // only cuts it off. False when the server refuses the stream.
    bool PlayClip(Clip clip);

    // True once the server has gone away or dropped a stream.
    bool Broken() const;

    struct Connection;

private:
    explicit PulseAudioOutput(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

}  // namespace kestrova::platform

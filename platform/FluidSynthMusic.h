#pragma once
// The music and cue player: one FluidSynth synthesiser with a General MIDI
// SoundFont plays "play <file>" / "stop <file>"; the WAV cues sound as the
// synthesiser plays a sample, and a new cue cuts off the last. Through
// PulseAudio a cue is rendered once and written whole to a stream of its own,
// so it is heard at once and needs no synthesiser; on FluidSynth's own drivers
// it is a voice on a channel the music leaves free.
//
// Every call into the audio libraries happens on a worker thread: the game's
// calls only leave a request and return, so a sound server that never answers
// holds up nothing but the sound. The synthesiser lives while a piece sounds
// and the output while anything does; both go again shortly after, so silence
// costs no CPU and little memory; the SoundFont loads only the samples a
// piece plays. With no sound device nothing is rendered: a piece is skipped
// and a cue is silent.
#include "Services.h"
#include "SoundFontPath.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <thread>
#include <vector>

namespace kestrova::platform {

struct MusicCommand {
    enum class Verb { None, Play, Stop };
    Verb verb = Verb::None;
    QString file;  // as written, separators turned to '/'
};

// "play wav\start.mid" -> {Play, "wav/start.mid"}; anything else -> None.
MusicCommand ParseMusicCommand(const QString& command);

// A music file is looked up relative to the current directory first, then
// beside the program, then in the installed data folder; empty when it is in
// none of them.
QString ResolveMusicFile(const QString& file, const QString& currentDir, const QString& programDir);

// A WAV cue as the synthesiser plays it: interleaved stereo floats at `rate`,
// as written to the sound server; empty when the file is missing or not
// audio, or FluidSynth is not there.
std::vector<float> RenderCue(const QString& file, int rate = 44100);

class FluidSynthMusic final : public MusicPlayer, public CuePlayer {
public:
    struct Options {
        QString soundFont = ChooseSoundFont();
        // Tried in turn: "pulseaudio" is our own stream (PulseAudioOutput),
        // the others FluidSynth's drivers ("file" writes raw samples).
        QStringList drivers = {QStringLiteral("pulseaudio"), QStringLiteral("alsa")};
        QString fileDriverOutput = QStringLiteral("/dev/null");  // where the "file" driver writes
        int periodMs = 20;  // one audio period
        QString programDir;  // empty: the running program's folder
        int lingerMs = 3000;  // the driver stays open this long after the last sound
        // The worker waits for Start() (or this long) before it loads
        // anything; 0 starts at once. Requests made meanwhile are kept.
        int startDelayMs = 0;
    };

    FluidSynthMusic();
    explicit FluidSynthMusic(Options options);
    ~FluidSynthMusic() override;
    FluidSynthMusic(const FluidSynthMusic&) = delete;
    FluidSynthMusic& operator=(const FluidSynthMusic&) = delete;

    // MusicPlayer: "play <file>" or "stop <file>".
    void Execute(const QString& command) override;
    // CuePlayer: a WAV file, cutting off the cue still sounding.
    void Play(const QString& file) override;

    // What the worker has reported: the audio driver open now ("" while none),
    // the last one that came up, whether the SoundFont is loaded, and whether
    // a file (as resolved) is playing.
    QString Driver() const;
    QString LastDriver() const;
    bool SoundFontLoaded() const;
    bool IsPlaying(const QString& file) const;
    // Waits up to timeoutMs for the worker to have handled every request so
    // far; false on timeout.
    bool WaitUntilHandled(int timeoutMs) const;
    // Lets a worker that waits for it begin (once the splash is on screen).
    void Start();

    struct Shared;

private:
    void Ask(int kind, const QString& path);

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    QString programDir_;
};

}  // namespace kestrova::platform

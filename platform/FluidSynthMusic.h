#pragma once
// The music player behind "play <file>" / "stop <file>": a FluidSynth
// synthesiser with a General MIDI SoundFont. With no sound device it renders
// into /dev/null, so the game behaves the same on a silent machine.
#include "Services.h"
#include "SoundFontPath.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_audio_driver_t;
struct _fluid_player_t;

namespace kestrova {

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

class FluidSynthMusic final : public MusicPlayer {
public:
    struct Options {
        QString soundFont = ChooseSoundFont();
        QStringList drivers = {QStringLiteral("pulseaudio"), QStringLiteral("alsa"), QStringLiteral("file")};
        QString programDir;  // empty: the running program's folder
    };

    FluidSynthMusic();
    explicit FluidSynthMusic(Options options);
    ~FluidSynthMusic() override;
    FluidSynthMusic(const FluidSynthMusic&) = delete;
    FluidSynthMusic& operator=(const FluidSynthMusic&) = delete;

    void Execute(const QString& command) override;

    // The audio driver that came up ("" when none did), and whether a file
    // (as resolved) is playing now.
    QString Driver() const { return driverName_; }
    bool IsPlaying(const QString& file) const;

private:
    bool Ready();
    void Play(const QString& path);
    void Stop(const QString& path);

    Options options_;
    bool tried_ = false;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_audio_driver_t* driver_ = nullptr;
    QString driverName_;
    std::map<QString, _fluid_player_t*> playing_;
    // FluidSynth forbids deleting a player while the driver renders, so
    // stopped players wait here until the driver is gone.
    std::vector<_fluid_player_t*> stopped_;
};

}  // namespace kestrova

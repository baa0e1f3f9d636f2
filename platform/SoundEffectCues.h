#pragma once
// The cue player: one sound per WAV file, made ahead of time (the first load
// of the audio backend can stall), so that a cue starts at once. A new cue
// cuts off the one still sounding.
#include "Services.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace kestrova {

// One loaded cue. The game's are QSoundEffects; tests hand in their own.
class CueSound {
public:
    virtual ~CueSound() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
};

class SoundEffectCues final : public CuePlayer {
public:
    // Makes the sound of a WAV file that is there.
    using SoundMaker = std::function<std::unique_ptr<CueSound>(const QString& file)>;

    explicit SoundEffectCues(const QStringList& preload = {}, SoundMaker make = {});
    ~SoundEffectCues() override;
    SoundEffectCues(const SoundEffectCues&) = delete;
    SoundEffectCues& operator=(const SoundEffectCues&) = delete;

    void Play(const QString& file) override;

private:
    CueSound* SoundFor(const QString& file);

    SoundMaker make_;
    std::map<QString, std::unique_ptr<CueSound>> sounds_;
};

}  // namespace kestrova

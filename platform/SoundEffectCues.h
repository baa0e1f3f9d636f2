#pragma once
// The cue player: one QSoundEffect per WAV file, made ahead of time (the first
// load of the audio backend can stall), so that a cue starts at once. A new
// cue cuts off the one still sounding.
#include "Services.h"

#include <QObject>
#include <QStringList>

#include <map>

class QSoundEffect;

namespace kestrova {

class SoundEffectCues final : public CuePlayer {
public:
    explicit SoundEffectCues(const QStringList& preload = {});
    ~SoundEffectCues() override;
    SoundEffectCues(const SoundEffectCues&) = delete;
    SoundEffectCues& operator=(const SoundEffectCues&) = delete;

    void Play(const QString& file) override;

private:
    QSoundEffect* EffectFor(const QString& file);

    QObject owner_;
    std::map<QString, QSoundEffect*> effects_;
};

}  // namespace kestrova

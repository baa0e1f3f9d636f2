/*
 * Plays one cue at a time from sounds kept in a map by file name. The constructor loads the
 * preload list through SoundFor(), and Play() loads other files the same way on first use. The
 * message filter is installed before the first sound is made, so it is in place when the audio
 * backend starts up.
 */
#include "SoundEffectCues.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace kestrova {

namespace {
// With no sound device the audio backend says so on the console for every
// effect; the cues are simply silent then, so those lines are dropped.
QtMessageHandler previousHandler = nullptr;

void QuietAudioMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg &&
        (message.startsWith(QLatin1String("PulseAudioService:")) ||
         message == QLatin1String("No audio device detected")))
        return;
    if (previousHandler) previousHandler(type, context, message);
}

void InstallQuietAudioMessages() {
    // Installing twice would make the filter its own previous handler, and it would call itself
    // without end.
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(QuietAudioMessages);
        return true;
    }();
    (void)installed;
}

class EffectSound final : public CueSound {
public:
    explicit EffectSound(const QString& file) {
        effect_.setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    }
    void Play() override { effect_.play(); }
    void Stop() override { effect_.stop(); }
    bool IsPlaying() const override { return effect_.isPlaying(); }

private:
    QSoundEffect effect_;
};
}  // namespace

SoundEffectCues::SoundEffectCues(const QStringList& preload, SoundMaker make) : make_(std::move(make)) {
    InstallQuietAudioMessages();
    if (!make_) make_ = [](const QString& file) { return std::make_unique<EffectSound>(file); };
    for (const QString& file : preload) SoundFor(file);
}

SoundEffectCues::~SoundEffectCues() = default;

CueSound* SoundEffectCues::SoundFor(const QString& file) {
    auto it = sounds_.find(file);
    if (it != sounds_.end()) return it->second.get();
    // A missing file stays silent for good.
    auto& sound = sounds_[file];
    if (QFileInfo(file).isFile()) sound = make_(file);
    return sound.get();
}

void SoundEffectCues::Play(const QString& file) {
    CueSound* sound = SoundFor(file);
    // This also stops the same cue when it is still sounding, so it starts afresh, and it happens
    // even when the new file is missing.
    for (auto& [name, other] : sounds_)
        if (other && other->IsPlaying()) other->Stop();
    if (sound) sound->Play();
}

}  // namespace kestrova

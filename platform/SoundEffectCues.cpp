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
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(QuietAudioMessages);
        return true;
    }();
    (void)installed;
}
}  // namespace

SoundEffectCues::SoundEffectCues(const QStringList& preload) {
    InstallQuietAudioMessages();
    for (const QString& file : preload) EffectFor(file);
}

SoundEffectCues::~SoundEffectCues() = default;  // the effects are children of owner_

QSoundEffect* SoundEffectCues::EffectFor(const QString& file) {
    auto it = effects_.find(file);
    if (it != effects_.end()) return it->second;
    QSoundEffect* effect = nullptr;
    if (QFileInfo(file).isFile()) {
        effect = new QSoundEffect(&owner_);
        effect->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    }
    effects_[file] = effect;  // a missing file stays silent for good
    return effect;
}

void SoundEffectCues::Play(const QString& file) {
    QSoundEffect* effect = EffectFor(file);
    for (auto& [name, other] : effects_)
        if (other && other->isPlaying()) other->stop();
    if (effect) effect->play();
}

}  // namespace kestrova

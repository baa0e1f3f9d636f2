#include "SoundEffectCues.h"

#include <QFile>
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

// A RIFF WAVE file with a format chunk before its data: anything else would
// only make the decoder complain on the console, and the cue is silent anyway.
bool LooksLikeWave(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return false;
    bool format = false;
    for (int chunk = 0; chunk < 64; ++chunk) {
        const QByteArray header = f.read(8);
        if (header.size() < 8) return false;
        quint32 size = 0;
        for (int i = 7; i >= 4; --i) size = size << 8 | quint8(header[i]);
        if (header.startsWith("fmt ")) {
            if (size < 16 || size > 1024) return false;
            const QByteArray fmt = f.read(size);
            if (fmt.size() < 16) return false;
            auto u16 = [&fmt](int at) { return quint16(quint8(fmt[at]) | quint8(fmt[at + 1]) << 8); };
            const quint16 tag = u16(0);
            const quint16 channels = u16(2);
            if ((tag != 1 && tag != 3 && tag != 0xFFFE) || channels == 0) return false;
            format = true;
            if (size & 1) f.read(1);
        } else if (header.startsWith("data")) {
            return format;
        } else if (!f.seek(f.pos() + size + (size & 1))) {
            return false;
        }
    }
    return false;
}

void InstallQuietAudioMessages() {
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

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: Qt Multimedia's sample cache leaks at exit by itself.
// Programs that play cues record full allocation stacks, so that the
// suppressions in tools/lsan.supp can name its own frames and nothing else.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
#endif

SoundEffectCues::SoundEffectCues(const QStringList& preload, SoundMaker make) : make_(std::move(make)) {
    InstallQuietAudioMessages();
    if (!make_) make_ = [](const QString& file) -> std::unique_ptr<CueSound> {
        if (!LooksLikeWave(file)) return nullptr;
        return std::make_unique<EffectSound>(file);
    };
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
    for (auto& [name, other] : sounds_)
        if (other && other->IsPlaying()) other->Stop();
    if (sound) sound->Play();
}

}  // namespace kestrova

#include "FluidSynthMusic.h"

#include "DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <fluidsynth.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace kestrova {

namespace {

// Driver probing talks to the sound system; ALSA and PulseAudio print their
// own complaints straight to stderr when there is no device. A player has no
// use for them, so stderr is pointed at /dev/null while a driver comes up.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

void SilenceFluidLog() {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
}

}  // namespace

MusicCommand ParseMusicCommand(const QString& command) {
    MusicCommand parsed;
    const QString text = command.trimmed();
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank <= 0) return parsed;
    const QString verb = text.left(blank).toLower();
    QString file = text.mid(blank + 1).trimmed();
    if (file.isEmpty()) return parsed;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (verb == QLatin1String("play")) parsed.verb = MusicCommand::Verb::Play;
    else if (verb == QLatin1String("stop")) parsed.verb = MusicCommand::Verb::Stop;
    else return parsed;
    parsed.file = file;
    return parsed;
}

QString ResolveMusicFile(const QString& file, const QString& currentDir, const QString& programDir) {
    if (file.isEmpty()) return {};
    for (const QString& base : MusicFolders(currentDir, programDir)) {
        if (base.isEmpty() && !QFileInfo(file).isAbsolute()) continue;
        const QFileInfo info(QDir(base), file);
        if (info.isFile() && info.isReadable()) return info.absoluteFilePath();
    }
    return {};
}

FluidSynthMusic::FluidSynthMusic() : FluidSynthMusic(Options{}) {}

FluidSynthMusic::FluidSynthMusic(Options options) : options_(std::move(options)) {}

FluidSynthMusic::~FluidSynthMusic() {
    // The driver goes first: after it no thread renders, so players may go.
    if (driver_) delete_fluid_audio_driver(driver_);
    for (auto& [path, player] : playing_) delete_fluid_player(player);
    for (fluid_player_t* player : stopped_) delete_fluid_player(player);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

bool FluidSynthMusic::Ready() {
    if (tried_) return driver_ != nullptr;
    tried_ = true;
    SilenceFluidLog();
    if (!QFileInfo(options_.soundFont).isFile()) return false;

    settings_ = new_fluid_settings();
    if (!settings_) return false;
    fluid_settings_setint(settings_, "synth.midi-channels", 16);
    fluid_settings_setnum(settings_, "synth.gain", 0.6);
    synth_ = new_fluid_synth(settings_);
    if (!synth_) return false;
    if (fluid_synth_sfload(synth_, options_.soundFont.toLocal8Bit().constData(), 1) == FLUID_FAILED) return false;

    QuietStderr quiet;
    for (const QString& name : options_.drivers) {
        const QByteArray driverName = name.toLatin1();
        if (fluid_settings_setstr(settings_, "audio.driver", driverName.constData()) != FLUID_OK) continue;
        if (name == QLatin1String("file")) {
            fluid_settings_setstr(settings_, "audio.file.name", "/dev/null");
        }
        driver_ = new_fluid_audio_driver(settings_, synth_);
        if (driver_) {
            driverName_ = name;
            break;
        }
    }
    return driver_ != nullptr;
}

void FluidSynthMusic::Execute(const QString& command) {
    const MusicCommand parsed = ParseMusicCommand(command);
    if (parsed.verb == MusicCommand::Verb::None) return;
    const QString programDir =
        options_.programDir.isEmpty() ? QCoreApplication::applicationDirPath() : options_.programDir;
    const QString path = ResolveMusicFile(parsed.file, QDir::currentPath(), programDir);
    if (path.isEmpty()) return;  // no such music: silence
    if (parsed.verb == MusicCommand::Verb::Play) Play(path);
    else Stop(path);
}

void FluidSynthMusic::Play(const QString& path) {
    if (!Ready()) return;
    Stop(path);  // a second "play" starts the piece from its beginning
    const QByteArray file = QFile::encodeName(path);
    if (!fluid_is_midifile(file.constData())) return;
    fluid_player_t* player = new_fluid_player(synth_);
    if (!player) return;
    if (fluid_player_add(player, file.constData()) != FLUID_OK || fluid_player_play(player) != FLUID_OK) {
        fluid_player_stop(player);
        stopped_.push_back(player);
        return;
    }
    playing_[path] = player;
}

void FluidSynthMusic::Stop(const QString& path) {
    auto it = playing_.find(path);
    if (it == playing_.end()) return;
    fluid_player_stop(it->second);
    stopped_.push_back(it->second);
    playing_.erase(it);
    fluid_synth_all_sounds_off(synth_, -1);
}

bool FluidSynthMusic::IsPlaying(const QString& file) const {
    const QString path = QFileInfo(file).absoluteFilePath();
    auto it = playing_.find(path);
    return it != playing_.end() && fluid_player_get_status(it->second) == FLUID_PLAYER_PLAYING;
}

}  // namespace kestrova

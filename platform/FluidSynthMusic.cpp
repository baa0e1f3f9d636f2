#include "FluidSynthMusic.h"

#include "DataFolders.h"
#include "PulseAudioOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fluidsynth.h>
#include <sndfile.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace kestrova::platform {

namespace {

using Clock = std::chrono::steady_clock;

enum RequestKind { kPlayMusic, kStopMusic, kCue };

// The cues sound on the sixteenth channel, which the game's music leaves
// free. (FluidSynth's file player keeps state for sixteen channels only, so
// the synthesiser is not given more.)
constexpr int kCueChannel = 15;
// A cue that waited this long (the driver was slow to come up) is dropped:
// heard late it would belong to the wrong strike.
constexpr auto kCueFreshness = std::chrono::milliseconds(500);
// How often the worker looks at a piece while one plays.
constexpr auto kWatchPeriod = std::chrono::milliseconds(500);
// After every driver failed, how long before they are tried again.
constexpr auto kRetryAfterFailure = std::chrono::seconds(30);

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

// FluidSynth and libsndfile are opened by the worker when it starts, not
// linked: loading them and the forty libraries they bring (sound servers,
// codecs) would otherwise delay the splash. Missing libraries mean silence.
#define KESTROVA_FLUID_FUNCTIONS(X) \
    X(new_fluid_settings) \
    X(delete_fluid_settings) \
    X(fluid_settings_setint) \
    X(fluid_settings_setnum) \
    X(fluid_settings_getnum) \
    X(fluid_settings_setstr) \
    X(new_fluid_synth) \
    X(delete_fluid_synth) \
    X(fluid_synth_sfload) \
    X(fluid_set_log_function) \
    X(new_fluid_audio_driver) \
    X(delete_fluid_audio_driver) \
    X(new_fluid_player) \
    X(delete_fluid_player) \
    X(fluid_player_add) \
    X(fluid_player_play) \
    X(fluid_player_stop) \
    X(fluid_player_get_status) \
    X(fluid_is_midifile) \
    X(fluid_synth_all_sounds_off) \
    X(fluid_synth_write_float) \
    X(fluid_synth_cc) \
    X(fluid_synth_alloc_voice) \
    X(fluid_synth_start_voice) \
    X(new_fluid_sample) \
    X(delete_fluid_sample) \
    X(fluid_sample_set_sound_data) \
    X(fluid_sample_set_pitch)
#define KESTROVA_SNDFILE_FUNCTIONS(X) X(sf_open) X(sf_readf_short) X(sf_close)

struct SoundLibraries {
#define KESTROVA_DECLARE(name) decltype(&::name) name = nullptr;
    KESTROVA_FLUID_FUNCTIONS(KESTROVA_DECLARE)
    KESTROVA_SNDFILE_FUNCTIONS(KESTROVA_DECLARE)
#undef KESTROVA_DECLARE
    bool loaded = false;

    SoundLibraries() {
        void* fluid = Open({"libfluidsynth.so.3", "libfluidsynth.so"});
        void* sndfile = Open({"libsndfile.so.1", "libsndfile.so"});
        if (!fluid || !sndfile) return;
        bool all = true;
#define KESTROVA_RESOLVE_FROM(handle, name) \
    name = reinterpret_cast<decltype(name)>(::dlsym(handle, #name)); \
    all = all && name;
#define KESTROVA_RESOLVE_FLUID(name) KESTROVA_RESOLVE_FROM(fluid, name)
#define KESTROVA_RESOLVE_SNDFILE(name) KESTROVA_RESOLVE_FROM(sndfile, name)
        KESTROVA_FLUID_FUNCTIONS(KESTROVA_RESOLVE_FLUID)
        KESTROVA_SNDFILE_FUNCTIONS(KESTROVA_RESOLVE_SNDFILE)
#undef KESTROVA_RESOLVE_FLUID
#undef KESTROVA_RESOLVE_SNDFILE
#undef KESTROVA_RESOLVE_FROM
        loaded = all;
    }

    static void* Open(std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) return handle;
        return nullptr;
    }
};

// Opened once, on the first use (the worker's), and kept for the process.
const SoundLibraries& Lib() {
    static const SoundLibraries libraries;
    return libraries;
}

void SilenceFluidLog() {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        Lib().fluid_set_log_function(level, nullptr, nullptr);
}

// The SoundFont loader runs its sample conversion on an OpenMP team, by
// default one thread per core, and the team stays behind afterwards. One
// thread is plenty for a 6 MB font; the setting belongs to the calling
// thread, so it is made on the worker just before the load.
void UseOneLoaderThread() {
    using SetThreads = void (*)(int);
    void* openmp = ::dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD);  // there only if FluidSynth uses it
    if (!openmp) return;
    if (auto set = reinterpret_cast<SetThreads>(::dlsym(openmp, "omp_set_num_threads"))) set(1);
    ::dlclose(openmp);
}

struct Request {
    RequestKind kind;
    QString path;
    Clock::time_point asked;
};

}  // namespace

struct FluidSynthMusic::Shared {
    mutable std::mutex mutex;
    std::condition_variable wake;
    mutable std::condition_variable handledChanged;
    std::deque<Request> requests;
    bool quit = false;
    bool started = false;
    bool finished = false;
    // Reported by the worker.
    QString driver;
    QString lastDriver;
    std::set<QString> playing;
    bool soundFontLoaded = false;
    std::uint64_t asked = 0;
    std::uint64_t handled = 0;
    bool loaded = false;
};

namespace {

// Everything that touches FluidSynth, owned by the worker thread alone.
//
// The synthesiser exists only while something sounds: it is made when a
// piece or a cue starts, and freed with the SoundFont and every sample it
// loaded once the driver closes. The SoundFont loads only the samples of the
// instruments a piece selects, so a large General MIDI font costs little
// more than a small one.
class Engine {
public:
    explicit Engine(const FluidSynthMusic::Options& options) : options_(options) {}
    ~Engine() {
        Silence();  // after it no thread renders and no voice holds a cue
        for (auto& [path, sample] : cues_)
            if (sample) Lib().delete_fluid_sample(sample);
        if (settings_) Lib().delete_fluid_settings(settings_);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Load() {
        if (!Lib().loaded) return;
        SilenceFluidLog();
        settings_ = Lib().new_fluid_settings();
        if (!settings_) return;
        Lib().fluid_settings_setint(settings_, "synth.midi-channels", 16);
        Lib().fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        Lib().fluid_settings_setnum(settings_, "synth.gain", 0.6);
        Lib().fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
        Lib().fluid_settings_setint(settings_, "synth.lock-memory", 0);
        // Periods sized for music, not for live playing: the audio thread
        // wakes a few times a period, and a cue is heard within two of them.
        double rate = 44100;
        Lib().fluid_settings_getnum(settings_, "synth.sample-rate", &rate);
        format_.rate = static_cast<int>(rate);
        format_.periodFrames = std::max(64, static_cast<int>(rate * options_.periodMs / 1000));
        Lib().fluid_settings_setint(settings_, "audio.period-size", format_.periodFrames);
        Lib().fluid_settings_setint(settings_, "audio.periods", 2);
    }

    void Handle(const Request& r, Clock::time_point now) {
        if (!settings_) return;
        switch (r.kind) {
        case kPlayMusic: PlayMusic(r.path); break;
        case kStopMusic: StopMusic(r.path); break;
        case kCue:
            if (now - r.asked <= kCueFreshness) PlayCue(r.path, now);
            break;
        }
    }

    // Pieces that ended by themselves are put aside; once nothing has
    // sounded for the linger time the driver closes and the synthesiser goes.
    void Tidy(Clock::time_point now) {
        for (auto it = playing_.begin(); it != playing_.end();) {
            if (Lib().fluid_player_get_status(it->second) != FLUID_PLAYER_PLAYING) {
                stopped_.push_back(it->second);
                it = playing_.erase(it);
                lastSound_ = now;
            } else {
                ++it;
            }
        }
        if (!playing_.empty()) lastSound_ = now;
        const auto quietSince = std::max(lastSound_, cueEnds_);
        if (!DriverOpen() || (pulse_ && pulse_->Broken()) ||
            (playing_.empty() && now - quietSince >= std::chrono::milliseconds(options_.lingerMs)))
            Silence();
    }

    // Whether the worker must look again before the next request arrives.
    bool NeedsWatching() const { return DriverOpen(); }

    QString DriverName() const { return DriverOpen() ? driverName_ : QString(); }
    QString LastDriverName() const { return driverName_; }
    bool SoundFontLoaded() const { return fontId_ != FLUID_FAILED; }
    std::set<QString> Playing() const {
        std::set<QString> paths;
        for (const auto& [path, player] : playing_)
            if (Lib().fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) paths.insert(path);
        return paths;
    }

private:
    // A synthesiser with its driver open; false with no device, and then
    // nothing is rendered at all.
    bool Sound() {
        if (DriverOpen()) return true;
        const auto now = Clock::now();
        if (failedAt_ && now - *failedAt_ < kRetryAfterFailure) return false;
        if (!synth_) synth_ = Lib().new_fluid_synth(settings_);
        if (synth_ && OpenDriver()) return true;
        failedAt_ = now;
        Silence();
        return false;
    }

    bool DriverOpen() const { return driver_ || pulse_; }

    bool OpenDriver() {
        QuietStderr quiet;
        for (const QString& name : options_.drivers) {
            if (name == QLatin1String("pulseaudio")) {
                fluid_synth_t* synth = synth_;
                pulse_ = PulseAudioOutput::Open("Kestrova", format_, [synth](float* frames, int count) {
                    Lib().fluid_synth_write_float(synth, count, frames, 0, 2, frames, 1, 2);
                });
                if (pulse_) {
                    driverName_ = name;
                    failedAt_.reset();
                    return true;
                }
                continue;
            }
            const QByteArray driverName = name.toLatin1();
            if (Lib().fluid_settings_setstr(settings_, "audio.driver", driverName.constData()) != FLUID_OK) continue;
            if (name == QLatin1String("file")) {
                Lib().fluid_settings_setstr(settings_, "audio.file.name",
                                      QFile::encodeName(options_.fileDriverOutput).constData());
            }
            driver_ = Lib().new_fluid_audio_driver(settings_, synth_);
            if (driver_) {
                driverName_ = name;
                failedAt_.reset();
                return true;
            }
        }
        return false;
    }

    // The SoundFont's instruments, without their samples: a piece's own
    // are read as it selects them.
    bool LoadSoundFont() {
        if (fontId_ != FLUID_FAILED) return true;
        UseOneLoaderThread();
        fontId_ = Lib().fluid_synth_sfload(synth_, QFile::encodeName(options_.soundFont).constData(), 1);
        return fontId_ != FLUID_FAILED;
    }

    // Closes the driver, then frees the players, the synthesiser, its
    // SoundFont and their samples, and hands the memory back.
    void Silence() {
        pulse_.reset();
        if (driver_) Lib().delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
        // FluidSynth forbids deleting a player while the driver renders, so
        // stopped players waited for this.
        for (auto& [path, player] : playing_) stopped_.push_back(player);
        playing_.clear();
        for (fluid_player_t* player : stopped_) Lib().delete_fluid_player(player);
        stopped_.clear();
        if (!synth_) return;
        Lib().delete_fluid_synth(synth_);
        synth_ = nullptr;
        fontId_ = FLUID_FAILED;
#ifdef __GLIBC__
        ::malloc_trim(0);
#endif
    }

    void PlayMusic(const QString& path) {
        StopMusic(path);  // a second "play" starts the piece from its beginning
        const QByteArray file = QFile::encodeName(path);
        if (!Lib().fluid_is_midifile(file.constData()) || !QFileInfo(options_.soundFont).isFile()) return;
        if (!Sound() || !LoadSoundFont()) return;
        fluid_player_t* player = Lib().new_fluid_player(synth_);
        if (!player) return;
        if (Lib().fluid_player_add(player, file.constData()) != FLUID_OK || Lib().fluid_player_play(player) != FLUID_OK) {
            Lib().fluid_player_stop(player);
            stopped_.push_back(player);
            return;
        }
        playing_[path] = player;
    }

    void StopMusic(const QString& path) {
        auto it = playing_.find(path);
        if (it == playing_.end()) return;
        Lib().fluid_player_stop(it->second);
        stopped_.push_back(it->second);
        playing_.erase(it);
        for (int channel = 0; channel < kCueChannel; ++channel) Lib().fluid_synth_all_sounds_off(synth_, channel);
        lastSound_ = Clock::now();
    }

    void PlayCue(const QString& path, Clock::time_point now) {
        // Any cue cuts off the one still sounding, even one that is missing.
        if (synth_) Lib().fluid_synth_all_sounds_off(synth_, kCueChannel);
        fluid_sample_t* sample = CueSample(path);
        if (!sample || !Sound()) return;
        // Full channel volume, as near the cue's own level as the gain allows
        // (a piece that starts resets the channels).
        Lib().fluid_synth_cc(synth_, kCueChannel, 7, 127);
        if (fluid_voice_t* voice = Lib().fluid_synth_alloc_voice(synth_, sample, kCueChannel, 60, 127))
            Lib().fluid_synth_start_voice(synth_, voice);
        cueEnds_ = now + cueLength_[path];
    }

    // The cue as a FluidSynth sample, read once; null (and silence) when the
    // file is missing or not audio.
    fluid_sample_t* CueSample(const QString& path) {
        auto it = cues_.find(path);
        if (it != cues_.end()) return it->second;
        fluid_sample_t*& sample = cues_[path];
        SF_INFO info{};
        SNDFILE* file = Lib().sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        if (!file) return nullptr;
        std::vector<short> frames;
        if (info.channels > 0 && info.frames > 0 && info.frames < (1 << 24)) {
            std::vector<short> interleaved(static_cast<std::size_t>(info.frames) * info.channels);
            const sf_count_t read = Lib().sf_readf_short(file, interleaved.data(), info.frames);
            frames.resize(static_cast<std::size_t>(read));
            for (sf_count_t f = 0; f < read; ++f) {  // down to one channel
                int sum = 0;
                for (int c = 0; c < info.channels; ++c) sum += interleaved[f * info.channels + c];
                frames[f] = static_cast<short>(sum / info.channels);
            }
        }
        Lib().sf_close(file);
        if (frames.empty()) return nullptr;
        sample = Lib().new_fluid_sample();
        if (!sample) return nullptr;
        if (Lib().fluid_sample_set_sound_data(sample, frames.data(), nullptr, static_cast<unsigned>(frames.size()),
                                        static_cast<unsigned>(info.samplerate), 1) != FLUID_OK ||
            Lib().fluid_sample_set_pitch(sample, 60, 0) != FLUID_OK) {
            Lib().delete_fluid_sample(sample);
            sample = nullptr;
            return nullptr;
        }
        cueLength_[path] = std::chrono::milliseconds(1000 * static_cast<long long>(frames.size()) / info.samplerate);
        return sample;
    }

    FluidSynthMusic::Options options_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    int fontId_ = FLUID_FAILED;
    PulseAudioOutput::Format format_;
    std::unique_ptr<PulseAudioOutput> pulse_;  // or else one of FluidSynth's drivers
    fluid_audio_driver_t* driver_ = nullptr;
    QString driverName_;
    std::optional<Clock::time_point> failedAt_;
    std::map<QString, fluid_player_t*> playing_;
    std::vector<fluid_player_t*> stopped_;
    std::map<QString, fluid_sample_t*> cues_;
    std::map<QString, Clock::duration> cueLength_;
    Clock::time_point lastSound_{};
    Clock::time_point cueEnds_{};
};

void RunWorker(std::shared_ptr<FluidSynthMusic::Shared> shared, FluidSynthMusic::Options options) {
    if (options.startDelayMs > 0) {
        std::unique_lock<std::mutex> lock(shared->mutex);
        shared->wake.wait_for(lock, std::chrono::milliseconds(options.startDelayMs),
                              [&] { return shared->started || shared->quit; });
    }
    Engine engine(options);
    engine.Load();
    {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->loaded = true;
    }
    shared->handledChanged.notify_all();
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;) {
        auto ready = [&] { return shared->quit || !shared->requests.empty(); };
        // Nothing open: sleep until asked, with no timer at all.
        if (engine.NeedsWatching()) shared->wake.wait_for(lock, kWatchPeriod, ready);
        else shared->wake.wait(lock, ready);
        if (shared->quit) break;
        std::deque<Request> batch;
        batch.swap(shared->requests);
        lock.unlock();
        for (const Request& r : batch) engine.Handle(r, Clock::now());
        engine.Tidy(Clock::now());
        const QString driver = engine.DriverName();
        const QString last = engine.LastDriverName();
        std::set<QString> playing = engine.Playing();
        const bool soundFontLoaded = engine.SoundFontLoaded();
        lock.lock();
        shared->driver = driver;
        shared->lastDriver = last;
        shared->playing = std::move(playing);
        shared->soundFontLoaded = soundFontLoaded;
        shared->handled += batch.size();
        shared->handledChanged.notify_all();
    }
    lock.unlock();
    // Engine closes the driver and frees the synthesiser on the way out.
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

FluidSynthMusic::FluidSynthMusic(Options options)
    : shared_(std::make_shared<Shared>()), programDir_(options.programDir) {
    worker_ = std::thread([shared = shared_, options] {
        pthread_setname_np(pthread_self(), "sound");
        RunWorker(shared, options);
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->finished = true;
        }
        shared->handledChanged.notify_all();
    });
}

FluidSynthMusic::~FluidSynthMusic() {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->quit = true;
    shared_->wake.notify_all();
    // A worker caught in a sound server that never answers is let go: it
    // owns its state together with us and tidies up whenever it returns.
    const bool finished =
        shared_->handledChanged.wait_for(lock, std::chrono::seconds(2), [this] { return shared_->finished; });
    lock.unlock();
    if (finished) worker_.join();
    else worker_.detach();
}

void FluidSynthMusic::Ask(int kind, const QString& path) {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (kind == kCue) {
            // A cue waiting for the worker would be cut off by this one at once.
            auto& queue = shared_->requests;
            const auto waiting = std::remove_if(queue.begin(), queue.end(), [](const Request& r) { return r.kind == kCue; });
            shared_->asked -= static_cast<std::uint64_t>(queue.end() - waiting);
            queue.erase(waiting, queue.end());
        }
        shared_->requests.push_back(Request{static_cast<RequestKind>(kind), path, Clock::now()});
        ++shared_->asked;
    }
    shared_->wake.notify_one();
}

void FluidSynthMusic::Execute(const QString& command) {
    const MusicCommand parsed = ParseMusicCommand(command);
    if (parsed.verb == MusicCommand::Verb::None) return;
    const QString programDir = programDir_.isEmpty() ? QCoreApplication::applicationDirPath() : programDir_;
    const QString path = ResolveMusicFile(parsed.file, QDir::currentPath(), programDir);
    if (path.isEmpty()) return;  // no such music: silence
    Ask(parsed.verb == MusicCommand::Verb::Play ? kPlayMusic : kStopMusic, path);
}

void FluidSynthMusic::Play(const QString& file) {
    if (file.isEmpty()) return;
    Ask(kCue, QFileInfo(file).absoluteFilePath());
}

void FluidSynthMusic::Start() {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->started = true;
    }
    shared_->wake.notify_all();
}

QString FluidSynthMusic::Driver() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->driver;
}

QString FluidSynthMusic::LastDriver() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->lastDriver;
}

bool FluidSynthMusic::SoundFontLoaded() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->soundFontLoaded;
}

bool FluidSynthMusic::IsPlaying(const QString& file) const {
    const QString path = QFileInfo(file).absoluteFilePath();
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->playing.count(path) > 0;
}

bool FluidSynthMusic::WaitUntilHandled(int timeoutMs) const {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    return shared_->handledChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        return shared_->finished || (shared_->loaded && shared_->handled == shared_->asked);
    });
}

}  // namespace kestrova::platform

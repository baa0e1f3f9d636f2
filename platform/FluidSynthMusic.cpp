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
// The synthesiser's output level.
constexpr double kGain = 0.6;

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
    X(fluid_synth_get_active_voice_count) \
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

// A sound file down to one channel of 16-bit samples; false when it is
// missing or not audio.
bool ReadMono(const QString& path, std::vector<short>& frames, int& rate) {
    frames.clear();
    SF_INFO info{};
    SNDFILE* file = Lib().sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) return false;
    if (info.channels > 0 && info.frames > 0 && info.frames < (1 << 24) && info.samplerate > 0) {
        std::vector<short> interleaved(static_cast<std::size_t>(info.frames) * info.channels);
        const sf_count_t read = Lib().sf_readf_short(file, interleaved.data(), info.frames);
        frames.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)));
        for (std::size_t f = 0; f < frames.size(); ++f) {
            int sum = 0;
            for (int c = 0; c < info.channels; ++c) sum += interleaved[f * info.channels + c];
            frames[f] = static_cast<short>(sum / info.channels);
        }
        rate = info.samplerate;
    }
    Lib().sf_close(file);
    return !frames.empty();
}

// The samples as a FluidSynth sample at middle C, played at its own pitch.
fluid_sample_t* NewSample(const std::vector<short>& frames, int rate) {
    fluid_sample_t* sample = Lib().new_fluid_sample();
    if (!sample) return nullptr;
    if (Lib().fluid_sample_set_sound_data(sample, const_cast<short*>(frames.data()), nullptr,
                                          static_cast<unsigned>(frames.size()), static_cast<unsigned>(rate),
                                          1) != FLUID_OK ||
        Lib().fluid_sample_set_pitch(sample, 60, 0) != FLUID_OK) {
        Lib().delete_fluid_sample(sample);
        return nullptr;
    }
    return sample;
}

// The samples rendered as the game's synthesiser plays a cue, at full
// channel volume on the cue channel, by a synthesiser of its own. A cue
// sends nothing to the reverb or the chorus and is one voice, so this one
// goes without them.
std::vector<float> RenderMono(const std::vector<short>& frames, int rate, int outRate) {
    std::vector<float> out;
    if (frames.empty() || rate <= 0 || outRate <= 0) return out;
    fluid_settings_t* settings = Lib().new_fluid_settings();
    if (!settings) return out;
    Lib().fluid_settings_setnum(settings, "synth.sample-rate", outRate);
    Lib().fluid_settings_setnum(settings, "synth.gain", kGain);
    Lib().fluid_settings_setint(settings, "synth.cpu-cores", 1);
    Lib().fluid_settings_setint(settings, "synth.polyphony", 1);
    Lib().fluid_settings_setint(settings, "synth.reverb.active", 0);
    Lib().fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_synth_t* synth = Lib().new_fluid_synth(settings);
    fluid_sample_t* sample = synth ? NewSample(frames, rate) : nullptr;
    if (sample) {
        Lib().fluid_synth_cc(synth, kCueChannel, 7, 127);
        if (fluid_voice_t* voice = Lib().fluid_synth_alloc_voice(synth, sample, kCueChannel, 60, 127)) {
            Lib().fluid_synth_start_voice(synth, voice);
            constexpr int kBlock = 64;
            // The voice ends with its sample; a second more at the most.
            const std::size_t most = (frames.size() * outRate / rate + outRate) * 2;
            while (Lib().fluid_synth_get_active_voice_count(synth) > 0 && out.size() < most) {
                const std::size_t at = out.size();
                out.resize(at + 2 * kBlock);
                Lib().fluid_synth_write_float(synth, kBlock, out.data() + at, 0, 2, out.data() + at, 1, 2);
            }
        }
    }
    if (synth) Lib().delete_fluid_synth(synth);
    if (sample) Lib().delete_fluid_sample(sample);
    Lib().delete_fluid_settings(settings);
    return out;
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
// The synthesiser exists only while a piece sounds: it is made when a piece
// starts, and freed with the SoundFont and every sample it loaded once the
// music has been quiet for the linger time. The SoundFont loads only the
// samples of the instruments a piece selects, so a large General MIDI font
// costs little more than a small one.
//
// On our PulseAudio connection a cue needs no synthesiser: it is rendered
// once, as the synthesiser plays it, and written whole to a stream of its
// own, which sounds at once. On FluidSynth's own drivers a cue is a voice of
// the synthesiser on the channel the music leaves free.
class Engine {
public:
    explicit Engine(const FluidSynthMusic::Options& options) : options_(options) {}
    ~Engine() {
        Silence();  // after it no thread renders and no voice holds a cue
        for (auto& [path, cue] : cues_)
            if (cue.sample) Lib().delete_fluid_sample(cue.sample);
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
        Lib().fluid_settings_setnum(settings_, "synth.gain", kGain);
        Lib().fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
        Lib().fluid_settings_setint(settings_, "synth.lock-memory", 0);
        // Periods sized for music, not for live playing: the audio thread
        // wakes about once a period.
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

    // Pieces that ended by themselves are put aside. Once the music has been
    // quiet for the linger time the synthesiser goes; once cues have been
    // quiet too, the output closes.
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
        if (!DriverOpen() || (pulse_ && pulse_->Broken())) {
            Silence();
            return;
        }
        const auto linger = std::chrono::milliseconds(options_.lingerMs);
        const bool musicQuiet = playing_.empty() && now - lastSound_ >= linger;
        if (musicQuiet && now - cueEnds_ >= linger) Silence();
        else if (musicQuiet && pulse_) FreeSynthesiser();  // the cues do without it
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
    // A cue file as read: one channel of 16-bit samples, and what is made
    // of it for each kind of output.
    struct Cue {
        std::vector<short> frames;  // empty: missing or not audio
        int rate = 0;
        fluid_sample_t* sample = nullptr;  // for FluidSynth's drivers
        PulseAudioOutput::Clip clip;        // for our PulseAudio stream
        Clock::duration length{};
    };

    // An output open: our PulseAudio connection, or a synthesiser with one
    // of FluidSynth's drivers. False with no device, and then nothing is
    // rendered at all.
    bool Output() {
        if (DriverOpen()) return true;
        const auto now = Clock::now();
        if (failedAt_ && now - *failedAt_ < kRetryAfterFailure) return false;
        if (OpenDriver()) {
            failedAt_.reset();
            return true;
        }
        failedAt_ = now;
        Silence();
        return false;
    }

    bool DriverOpen() const { return driver_ || pulse_; }

    bool OpenDriver() {
        QuietStderr quiet;
        for (const QString& name : options_.drivers) {
            if (name == QLatin1String("pulseaudio")) {
                pulse_ = PulseAudioOutput::Open("Kestrova", format_);
                if (pulse_) {
                    driverName_ = name;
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
            if (!synth_) synth_ = Lib().new_fluid_synth(settings_);
            if (!synth_) return false;
            driver_ = Lib().new_fluid_audio_driver(settings_, synth_);
            if (driver_) {
                driverName_ = name;
                return true;
            }
        }
        return false;
    }

    // The synthesiser, sounding through the output.
    bool Synthesiser() {
        if (!Output()) return false;
        if (driver_) return true;  // made together with its driver
        if (!synth_) synth_ = Lib().new_fluid_synth(settings_);
        if (!synth_) return false;
        fluid_synth_t* synth = synth_;
        if (pulse_->StartMusic([synth](float* frames, int count) {
                Lib().fluid_synth_write_float(synth, count, frames, 0, 2, frames, 1, 2);
            }))
            return true;
        FreeSynthesiser();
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

    // Closes the output, then frees the synthesiser.
    void Silence() {
        pulse_.reset();
        if (driver_) Lib().delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
        FreeSynthesiser();
    }

    // Stops the music stream, then frees the players, the synthesiser, its
    // SoundFont and their samples, and hands the memory back. (FluidSynth
    // forbids deleting a player while the driver renders, so stopped players
    // waited for this.)
    void FreeSynthesiser() {
        if (pulse_) pulse_->StopMusic();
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
        if (!Synthesiser() || !LoadSoundFont()) return;
        fluid_player_t* player = Lib().new_fluid_player(synth_);
        if (!player) return;
        if (Lib().fluid_player_add(player, file.constData()) != FLUID_OK || Lib().fluid_player_play(player) != FLUID_OK) {
            Lib().fluid_player_stop(player);
            stopped_.push_back(player);
            return;
        }
        playing_[path] = player;
        lastSound_ = Clock::now();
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
        Cue* cue = ReadCue(path);
        // Any cue cuts off the one still sounding, even one that is missing.
        if (!cue || !Output()) {
            if (pulse_) pulse_->PlayClip(nullptr);
            if (synth_) Lib().fluid_synth_all_sounds_off(synth_, kCueChannel);
            return;
        }
        if (pulse_) {
            if (!cue->clip) cue->clip = RenderClip(*cue);
            if (!cue->clip) return;
            pulse_->PlayClip(cue->clip);
        } else {
            Lib().fluid_synth_all_sounds_off(synth_, kCueChannel);
            if (!cue->sample) cue->sample = NewSample(cue->frames, cue->rate);
            if (!cue->sample) return;
            // Full channel volume, as near the cue's own level as the gain
            // allows (a piece that starts resets the channels).
            Lib().fluid_synth_cc(synth_, kCueChannel, 7, 127);
            if (fluid_voice_t* voice = Lib().fluid_synth_alloc_voice(synth_, cue->sample, kCueChannel, 60, 127))
                Lib().fluid_synth_start_voice(synth_, voice);
        }
        cueEnds_ = now + cue->length;
    }

    // The cue file, read once; null when it is missing or not audio.
    Cue* ReadCue(const QString& path) {
        auto [it, fresh] = cues_.try_emplace(path);
        Cue& cue = it->second;
        if (fresh && ReadMono(path, cue.frames, cue.rate))
            cue.length = std::chrono::milliseconds(1000 * static_cast<long long>(cue.frames.size()) / cue.rate);
        return cue.frames.empty() ? nullptr : &cue;
    }

    PulseAudioOutput::Clip RenderClip(const Cue& cue) const {
        auto clip = std::make_shared<std::vector<float>>(RenderMono(cue.frames, cue.rate, format_.rate));
        if (clip->empty()) return nullptr;
        return clip;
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
    std::map<QString, Cue> cues_;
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

std::vector<float> RenderCue(const QString& file, int rate) {
    if (!Lib().loaded) return {};
    SilenceFluidLog();
    std::vector<short> frames;
    int fileRate = 0;
    if (!ReadMono(file, frames, fileRate)) return {};
    return RenderMono(frames, fileRate, rate);
}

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

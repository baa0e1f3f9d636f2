// bench_sound [--record FILE.wav]: the game's music and cue player through
// the sound server named by PULSE_SERVER, timed at the monitor of the
// server's default sink, which this program records with a clock beside it:
// from the request to the first sound of the start music, how long the piece
// sounds, and from a cue's request to its first sound, both with the audio
// driver closed (the first cue after a quiet spell) and open (a cue soon
// after another). With --record the whole recording is written as a WAV
// file, to compare one build's sound with another's. bench/measure.sh runs
// it against a null sink of its own.
#include "platform/DataFolders.h"
#include "platform/FluidSynthMusic.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <pulse/error.h>
#include <pulse/simple.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kRate = 44100;
constexpr int kChunkFrames = 220;  // 5 ms
constexpr int kLoud = 300;         // of 32767: anything above is sound

// The default sink's monitor, read in 5 ms chunks; each frame gets the time
// it was mixed, counted from the earliest arrival.
// A stream of silence with a 5 ms buffer plays beside it all along, so that
// the sink mixes no further ahead than that and the monitor hears each sound
// when a device would play it.
class Recorder {
public:
    bool Start() {
        if (!StartPacer()) return false;
        const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 2};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = kChunkFrames * 4;
        int error = 0;
        pa_ = pa_simple_new(nullptr, "bench_sound", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "monitor", &spec, nullptr,
                            &attr, &error);
        if (!pa_) {
            std::fprintf(stderr, "bench_sound: no sound server to record from (%s)\n", pa_strerror(error));
            return false;
        }
        thread_ = std::thread([this] { Read(); });
        return true;
    }
    ~Recorder() {
        quit_ = true;
        if (thread_.joinable()) thread_.join();
        if (pacer_.joinable()) pacer_.join();
        if (pa_) pa_simple_free(pa_);
        if (silence_) pa_simple_free(silence_);
    }

    // The time of the first loud frame played after `from`, if any yet.
    std::optional<Clock::time_point> FirstSoundAfter(Clock::time_point from) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::size_t i = FirstAt(from); i < times_.size(); ++i)
            if (Loud(i)) return times_[i];
        return std::nullopt;
    }
    // The seconds of recording from the first loud frame after `from` to the
    // last loud frame so far: a piece's length, whatever the clock says.
    double SoundingSeconds(Clock::time_point from) const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::size_t first = FirstAt(from);
        while (first < times_.size() && !Loud(first)) ++first;
        std::size_t last = times_.size();
        while (last > first && !Loud(last - 1)) --last;
        return last > first ? double(last - 1 - first) / kRate : 0.0;
    }
    // Whether anything sounded since `from`.
    bool QuietSince(Clock::time_point from) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::size_t i = FirstAt(from); i < times_.size(); ++i)
            if (Loud(i)) return false;
        return true;
    }
    // Waits until the recording reaches `until`.
    void Reach(Clock::time_point until) const {
        for (int i = 0; i < 200; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!times_.empty() && times_.back() >= until) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    bool Write(const char* file) const {
        std::lock_guard<std::mutex> lock(mutex_);
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* out = sf_open(file, SFM_WRITE, &info);
        if (!out) return false;
        const sf_count_t frames = static_cast<sf_count_t>(times_.size());
        const bool ok = sf_writef_short(out, samples_.data(), frames) == frames;
        sf_close(out);
        return ok;
    }

private:
    bool StartPacer() {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 2};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = kChunkFrames * 4;
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = static_cast<std::uint32_t>(-1);
        int error = 0;
        silence_ = pa_simple_new(nullptr, "bench_sound", PA_STREAM_PLAYBACK, nullptr, "pacer", &spec, nullptr, &attr,
                                 &error);
        if (!silence_) {
            std::fprintf(stderr, "bench_sound: no sound server to play to (%s)\n", pa_strerror(error));
            return false;
        }
        pacer_ = std::thread([this] {
            const std::vector<short> quiet(kChunkFrames * 2);
            int error = 0;
            while (!quit_ && pa_simple_write(silence_, quiet.data(), quiet.size() * sizeof(short), &error) >= 0) {
            }
        });
        return true;
    }

    // The monitor hands over every frame the sink mixes, in order, each no
    // sooner than it was mixed: frame n was mixed at origin + n / rate, where
    // the origin is the earliest that every arrival so far allows.
    void Read() {
        std::vector<short> chunk(kChunkFrames * 2);
        std::optional<Clock::time_point> origin;
        while (!quit_) {
            int error = 0;
            if (pa_simple_read(pa_, chunk.data(), chunk.size() * sizeof(short), &error) < 0) return;
            const Clock::time_point arrived = Clock::now();
            std::lock_guard<std::mutex> lock(mutex_);
            const auto at = [&](std::size_t frame) {
                return std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(1000000LL * frame / kRate));
            };
            const Clock::time_point earliest = arrived - at(times_.size() + kChunkFrames - 1);
            if (!origin || earliest < *origin) origin = earliest;
            for (int f = 0; f < kChunkFrames; ++f) {
                const Clock::time_point t = *origin + at(times_.size());
                times_.push_back(times_.empty() ? t : std::max(t, times_.back()));
                samples_.push_back(chunk[2 * f]);
                samples_.push_back(chunk[2 * f + 1]);
            }
        }
    }
    std::size_t FirstAt(Clock::time_point from) const {
        return std::lower_bound(times_.begin(), times_.end(), from) - times_.begin();
    }
    bool Loud(std::size_t frame) const {
        return std::abs(samples_[2 * frame]) > kLoud || std::abs(samples_[2 * frame + 1]) > kLoud;
    }

    pa_simple* pa_ = nullptr;
    pa_simple* silence_ = nullptr;
    std::thread thread_;
    std::thread pacer_;
    std::atomic<bool> quit_{false};
    mutable std::mutex mutex_;
    std::vector<Clock::time_point> times_;
    std::vector<short> samples_;
};

// Polls `done` every 10 ms for at most ms.
bool WaitFor(const std::function<bool()>& done, int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The time from `asked` to the first sound after it, waiting up to 3 s.
std::optional<double> Onset(const Recorder& recorder, Clock::time_point asked) {
    std::optional<Clock::time_point> heard;
    WaitFor([&] { return (heard = recorder.FirstSoundAfter(asked)).has_value(); }, 3000);
    if (!heard) return std::nullopt;
    return Ms(*heard - asked).count();
}

void Report(const char* what, std::vector<double> ms) {
    if (ms.empty()) {
        std::printf("%-44s %s\n", what, "never heard");
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %6.1f ms, max %6.1f ms (%zu)\n", what, ms[ms.size() / 2], ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const char* recordTo = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--record" && i + 1 < argc) recordTo = argv[++i];
        else {
            std::fprintf(stderr, "usage: bench_sound [--record FILE.wav]\n");
            return 2;
        }
    }
    Recorder recorder;
    if (!recorder.Start()) return 1;

    using namespace kestrova;
    using namespace kestrova::platform;
    FluidSynthMusic player;  // the game's own options
    player.Start();
    player.WaitUntilHandled(20000);
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString head = FindInFolders(PictureFolders(programDir), QStringLiteral("wav/11.wav"));
    const QString body = FindInFolders(PictureFolders(programDir), QStringLiteral("wav/22.wav"));
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));  // the recording has settled

    const auto asked = Clock::now();
    player.Execute(QStringLiteral("play wav/start.mid"));
    const std::optional<double> start = Onset(recorder, asked);
    if (!start) {
        std::fprintf(stderr, "bench_sound: the start music was never heard (driver: %s)\n",
                     qPrintable(player.LastDriver()));
        return 1;
    }
    std::printf("driver: %s\n", qPrintable(player.LastDriver()));
    Report("start music: asked -> first sound", {*start});
    WaitFor([&] { return player.Driver().isEmpty(); }, 120000);
    std::printf("%-44s %6.2f s\n", "start music: first sound -> last sound", recorder.SoundingSeconds(asked));

    // Cues after a quiet spell: the driver and synthesiser are made anew.
    std::vector<double> cold, warm;
    for (int i = 0; i < 5; ++i) {
        WaitFor([&] { return player.Driver().isEmpty(); }, 10000);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto t = Clock::now();
        player.Play(head);
        if (const auto ms = Onset(recorder, t)) cold.push_back(*ms);
    }
    // Cues while the driver is open after another.
    for (int i = 0; i < 8; ++i) {
        player.Play(body);
        std::this_thread::sleep_for(std::chrono::milliseconds(900 + 37 * i));  // the body cue is over
        const auto t = Clock::now();
        recorder.Reach(t);
        if (!recorder.QuietSince(t - std::chrono::milliseconds(200))) continue;
        player.Play(head);
        if (const auto ms = Onset(recorder, t)) warm.push_back(*ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    Report("cue, driver closed: asked -> first sound", cold);
    Report("cue, driver open: asked -> first sound", warm);
    WaitFor([&] { return player.Driver().isEmpty(); }, 10000);
    if (recordTo && !recorder.Write(recordTo)) {
        std::fprintf(stderr, "bench_sound: cannot write %s\n", recordTo);
        return 1;
    }
    return 0;
}

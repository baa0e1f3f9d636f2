// SoundOff across the game screens, the cue files, and the music player.
#include "ShellFixture.h"

#include "platform/FluidSynthMusic.h"
#include "gui/widgets/ProgramFiles.h"
#include "gui/widgets/Sound.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kestrova::gui {

using namespace kestrova::platform;
namespace {

QAction* SoundItem(QWidget* screen) { return Child<QAction>(screen, QStringLiteral("mnuOpenWav")); }

const QString kHead = QStringLiteral("wav/11.wav");
const QString kBody = QStringLiteral("wav/22.wav");

TEST_F(ShellTest, CuesComeFromBesideTheProgram) {
    PlayHeadHitSound();
    PlayBodyHitSound();
    EXPECT_EQ(fakes().cues.played, QStringList({ProgramFile(kHead), ProgramFile(kBody)}));
    EXPECT_EQ(ProgramDir(), QCoreApplication::applicationDirPath());
    EXPECT_TRUE(QFile::exists(ProgramFile(kHead)));
    EXPECT_TRUE(QFile::exists(ProgramFile(kBody)));
}

TEST_F(ShellTest, NetworkScreenSoundItemMutesAndUnmutesTheCues) {
    QWidget* net = Open(ScreenId::Form6);
    QAction* item = SoundItem(net);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("开启声音"));
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(SoundOff());
    PlayHeadHitSound();
    PlayBodyHitSound();
    EXPECT_TRUE(fakes().cues.played.isEmpty());
    item->trigger();
    EXPECT_FALSE(SoundOff());
    PlayHeadHitSound();
    EXPECT_EQ(fakes().cues.played, QStringList{ProgramFile(kHead)});
}

TEST_F(ShellTest, OpeningAGameScreenTurnsTheCuesOn) {
    SetSoundOff(true);
    Open(ScreenId::Form6);
    EXPECT_FALSE(SoundOff());
}

TEST_F(ShellTest, SoundOffFollowsTheLastLoadOrClickOnAnyScreen) {
    RunAll({"open frmFirst", "splashclick", "click frmBegin Command14", "click frmBegin Command1",
            "menu frm77 mnuOpenWav"});
    EXPECT_TRUE(SoundOff());
    // Back to the menu, into the other game: its load turns the cues on.
    RunAll({"click frm77 Command4", "click frmBegin Command2"});
    EXPECT_FALSE(SoundOff());
    EXPECT_TRUE(SoundItem(Find(ScreenId::form5))->isChecked());
    // The hidden game shown again is not opened afresh: unchecked, yet the cues sound.
    RunAll({"click form5 Command2", "click frmBegin Command1"});
    EXPECT_FALSE(SoundItem(Find(ScreenId::frm77))->isChecked());
    EXPECT_FALSE(SoundOff());
    PlayHeadHitSound();
    EXPECT_EQ(fakes().cues.played, QStringList{ProgramFile(kHead)});
    // Its own item switches the cues on and off again from there.
    Run("menu frm77 mnuOpenWav");
    EXPECT_TRUE(SoundItem(Find(ScreenId::frm77))->isChecked());
    EXPECT_FALSE(SoundOff());
    Run("menu frm77 mnuOpenWav");
    EXPECT_TRUE(SoundOff());
}

TEST_F(ShellTest, ClosedGameScreenComesBackWithItsSoundItemChecked) {
    RunAll({"open frmFirst", "splashclick", "click frmBegin Command14", "click frmBegin Command1",
            "menu frm77 mnuOpenWav", "closebox frm77", "click frmBegin Command1"});
    EXPECT_TRUE(SoundItem(Find(ScreenId::frm77))->isChecked());
    EXPECT_FALSE(SoundOff());
}

TEST(MusicCommandTest, ParsesPlayAndStopWithEitherSeparator) {
    struct Case {
        const char* command;
        MusicCommand::Verb verb;
        const char* file;
    };
    const Case cases[] = {
        {"play wav/start.mid", MusicCommand::Verb::Play, "wav/start.mid"},
        {"stop wav\\end.mid", MusicCommand::Verb::Stop, "wav/end.mid"},
        {"PLAY  wav/start.mid ", MusicCommand::Verb::Play, "wav/start.mid"},
        {"play", MusicCommand::Verb::None, ""},
        {"pause wav/start.mid", MusicCommand::Verb::None, ""},
        {"", MusicCommand::Verb::None, ""},
    };
    for (const Case& c : cases) {
        const MusicCommand parsed = ParseMusicCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(parsed.verb, c.verb) << c.command;
        EXPECT_EQ(parsed.file, QString::fromLatin1(c.file)) << c.command;
    }
}

TEST(MusicCommandTest, LooksInTheCurrentFolderFirstThenBesideTheProgram) {
    QTemporaryDir current, program;
    ASSERT_TRUE(current.isValid() && program.isValid());
    auto touch = [](const QString& dir, const QString& file) {
        QDir(dir).mkpath(QStringLiteral("wav"));
        QFile f(QDir(dir).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("MThd");
    };
    const QString file = QStringLiteral("wav/start.mid");
    EXPECT_EQ(ResolveMusicFile(file, current.path(), program.path()), QString()) << "in neither place";
    touch(program.path(), file);
    EXPECT_EQ(ResolveMusicFile(file, current.path(), program.path()), QDir(program.path()).filePath(file));
    touch(current.path(), file);
    EXPECT_EQ(ResolveMusicFile(file, current.path(), program.path()), QDir(current.path()).filePath(file));
}

// Generous bounds for the worker thread: liveness, not speed.
constexpr int kSettleMs = 20000;

FluidSynthMusic::Options SilentDriver() {
    FluidSynthMusic::Options options;
    options.drivers = {QStringLiteral("file")};
    options.lingerMs = 0;
    return options;
}

// Polls until `done` holds, for at most `ms` milliseconds.
template <typename Done>
bool Eventually(Done done, int ms = kSettleMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int ThreadCount() { return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()); }

TEST(MusicPlayerTest, PlaysAndStopsTheGamesMusicOnTheSilentDriver) {
    FluidSynthMusic music(SilentDriver());
    const QString start = ProgramFile(QStringLiteral("wav/start.mid"));
    music.Execute(QStringLiteral("play wav/start.mid"));
    ASSERT_TRUE(music.WaitUntilHandled(kSettleMs));
    if (music.LastDriver().isEmpty()) GTEST_SKIP() << "no SoundFont on this machine";
    EXPECT_TRUE(music.IsPlaying(start));
    EXPECT_EQ(music.Driver(), QStringLiteral("file"));
    music.Execute(QStringLiteral("play wav/start.mid"));  // starts it again from the top
    ASSERT_TRUE(music.WaitUntilHandled(kSettleMs));
    EXPECT_TRUE(music.IsPlaying(start));
    music.Execute(QStringLiteral("stop wav/start.mid"));
    ASSERT_TRUE(music.WaitUntilHandled(kSettleMs));
    EXPECT_FALSE(music.IsPlaying(start));
    EXPECT_EQ(music.Driver(), QString()) << "nothing sounds: the driver is closed";
    music.Execute(QStringLiteral("stop wav/start.mid"));  // already stopped: nothing
    music.Execute(QStringLiteral("play wav/end.mid"));
    ASSERT_TRUE(music.WaitUntilHandled(kSettleMs));
    EXPECT_TRUE(music.IsPlaying(ProgramFile(QStringLiteral("wav/end.mid"))));
}

// The closing music lasts about ten seconds.
TEST(MusicPlayerTest, APieceThatEndsLeavesNoAudioThreadBehind) {
    FluidSynthMusic music(SilentDriver());
    ASSERT_TRUE(music.WaitUntilHandled(kSettleMs));  // the SoundFont is in
    const int quiet = ThreadCount();
    music.Execute(QStringLiteral("play wav/end.mid"));
    ASSERT_TRUE(music.WaitUntilHandled(kSettleMs));
    if (music.LastDriver().isEmpty()) GTEST_SKIP() << "no SoundFont on this machine";
    EXPECT_GT(ThreadCount(), quiet) << "the driver renders on a thread of its own";
    EXPECT_TRUE(Eventually([&] { return music.Driver().isEmpty(); }, 60000)) << "closed once the piece has ended";
    EXPECT_FALSE(music.IsPlaying(ProgramFile(QStringLiteral("wav/end.mid"))));
    EXPECT_EQ(ThreadCount(), quiet);
}

TEST(MusicPlayerTest, MissingFilesAndNonsenseStaySilent) {
    FluidSynthMusic music(SilentDriver());
    music.Execute(QStringLiteral("play wav/none.mid"));
    music.Execute(QStringLiteral("stop wav/none.mid"));
    music.Execute(QStringLiteral("rewind"));
    music.Play(QStringLiteral("/no/such.wav"));
    music.Play(QString());
    ASSERT_TRUE(music.WaitUntilHandled(kSettleMs));
    EXPECT_FALSE(music.IsPlaying(QStringLiteral("wav/none.mid")));
    EXPECT_EQ(music.LastDriver(), QString()) << "nothing to sound: no driver was ever opened";

    // A file that is there but not MIDI is not played either.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("wav"));
    QFile junk(QDir(dir.path()).filePath(QStringLiteral("wav/start.mid")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not music at all");
    junk.close();
    FluidSynthMusic::Options there = SilentDriver();
    there.programDir = dir.path();
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    FluidSynthMusic other(there);
    other.Execute(QStringLiteral("play wav/start.mid"));
    other.Play(junk.fileName());  // nor as a cue
    QDir::setCurrent(saved);
    ASSERT_TRUE(other.WaitUntilHandled(kSettleMs));
    EXPECT_FALSE(other.IsPlaying(junk.fileName()));
    EXPECT_EQ(other.LastDriver(), QString());

}

// The cues are the synthesiser's own samples: without a SoundFont the music
// is silent, yet the cues still sound.
TEST(MusicPlayerTest, WithoutASoundFontOnlyTheCuesSound) {
    FluidSynthMusic::Options noFont = SilentDriver();
    noFont.soundFont = QStringLiteral("/no/such.sf2");
    FluidSynthMusic player(noFont);
    player.Execute(QStringLiteral("play wav/start.mid"));
    ASSERT_TRUE(player.WaitUntilHandled(kSettleMs));
    EXPECT_FALSE(player.IsPlaying(ProgramFile(QStringLiteral("wav/start.mid"))));
    EXPECT_EQ(player.LastDriver(), QString()) << "no piece to play: no driver";
    player.Play(ProgramFile(kHead));
    ASSERT_TRUE(player.WaitUntilHandled(kSettleMs));
    EXPECT_EQ(player.LastDriver(), QStringLiteral("file"));
    EXPECT_FALSE(player.SoundFontLoaded());
}

// No device: nothing is rendered, no audio thread starts, a piece is skipped
// and a cue is silent.
TEST(MusicPlayerTest, WithNoDeviceNothingIsRendered) {
    QTemporaryDir dir;
    FluidSynthMusic::Options options = SilentDriver();
    options.fileDriverOutput = QDir(dir.path()).filePath(QStringLiteral("no/such/folder/out.raw"));
    FluidSynthMusic player(options);
    ASSERT_TRUE(player.WaitUntilHandled(kSettleMs));
    const int quiet = ThreadCount();
    player.Execute(QStringLiteral("play wav/start.mid"));
    player.Play(ProgramFile(kHead));
    ASSERT_TRUE(player.WaitUntilHandled(kSettleMs));
    EXPECT_FALSE(player.IsPlaying(ProgramFile(QStringLiteral("wav/start.mid"))));
    EXPECT_EQ(player.LastDriver(), QString());
    EXPECT_FALSE(player.SoundFontLoaded());
    EXPECT_EQ(ThreadCount(), quiet);
}

// The SoundFont is loaded for a piece and let go with the silence after it;
// the next piece loads it again and plays.
TEST(MusicPlayerTest, TheSoundFontGoesWithTheSilenceAndComesBackForTheNextPiece) {
    FluidSynthMusic player(SilentDriver());
    const QString end = ProgramFile(QStringLiteral("wav/end.mid"));
    for (int round = 0; round < 2; ++round) {
        player.Execute(QStringLiteral("play wav/end.mid"));
        ASSERT_TRUE(player.WaitUntilHandled(kSettleMs));
        if (player.LastDriver().isEmpty()) GTEST_SKIP() << "no SoundFont on this machine";
        EXPECT_TRUE(player.IsPlaying(end)) << round;
        EXPECT_TRUE(player.SoundFontLoaded()) << round;
        player.Execute(QStringLiteral("stop wav/end.mid"));
        ASSERT_TRUE(player.WaitUntilHandled(kSettleMs));
        EXPECT_EQ(player.Driver(), QString()) << round;
        EXPECT_FALSE(player.SoundFontLoaded()) << round;
    }
}

// Renders the cues asked for by `ask` into a raw file (16-bit stereo at
// 44.1 kHz) and gives the seconds from the start of it to the last loud sample.
double SoundedSeconds(const std::function<void(FluidSynthMusic&)>& ask, bool& skipped) {
    QTemporaryDir dir;
    FluidSynthMusic::Options options = SilentDriver();
    options.fileDriverOutput = QDir(dir.path()).filePath(QStringLiteral("out.raw"));
    {
        FluidSynthMusic cues(options);
        ask(cues);
        EXPECT_TRUE(cues.WaitUntilHandled(kSettleMs));
        skipped = cues.LastDriver().isEmpty();
        if (skipped) return 0;
        EXPECT_TRUE(Eventually([&] { return cues.Driver().isEmpty(); })) << "closed after the cue";
    }
    QFile out(options.fileDriverOutput);
    EXPECT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray pcm = out.readAll();
    int last = -1;
    for (int i = 0; i + 1 < pcm.size(); i += 2) {
        const int v = static_cast<qint16>(static_cast<unsigned char>(pcm[i]) |
                                          (static_cast<unsigned char>(pcm[i + 1]) << 8));
        if (std::abs(v) > 1000) last = i;
    }
    return last < 0 ? 0.0 : last / (4.0 * 44100);
}

// The cues go through the synthesiser: rendered to a file, they are heard,
// each for as long as it lasts, unless the next one cuts it off.
TEST(CuePlayerTest, CuesSoundThroughTheSynthesiserAndCutEachOtherOff) {
    bool skipped = false;
    const double head = SoundedSeconds([](FluidSynthMusic& c) { c.Play(ProgramFile(kHead)); }, skipped);
    if (skipped) GTEST_SKIP() << "no SoundFont on this machine";
    const double body = SoundedSeconds([](FluidSynthMusic& c) { c.Play(ProgramFile(kBody)); }, skipped);
    EXPECT_GT(body, 0.05) << "the body-hit cue is heard";
    EXPECT_GT(head, body + 0.2) << "the head-hit cue is the longer one";
    const double cut = SoundedSeconds(
        [](FluidSynthMusic& c) {
            c.Play(ProgramFile(kHead));
            ASSERT_TRUE(c.WaitUntilHandled(kSettleMs));  // sounding when the next comes
            c.Play(ProgramFile(kBody));
        },
        skipped);
    EXPECT_LT(cut, head - 0.2) << "the body-hit cue cut the head-hit cue off";
    EXPECT_GT(cut, 0.05);
    const double silenced = SoundedSeconds(
        [](FluidSynthMusic& c) {
            c.Play(ProgramFile(kHead));
            ASSERT_TRUE(c.WaitUntilHandled(kSettleMs));
            c.Play(QStringLiteral("/no/such.wav"));
        },
        skipped);
    EXPECT_LT(silenced, head - 0.2) << "a missing cue plays nothing, yet cuts off the last";
}

// The samples the file driver wrote (16-bit stereo at 44.1 kHz) while one
// cue sounded, from its first loud sample on.
std::vector<float> CueThroughTheFileDriver(const QString& cue) {
    QTemporaryDir dir;
    FluidSynthMusic::Options options = SilentDriver();
    options.fileDriverOutput = QDir(dir.path()).filePath(QStringLiteral("out.raw"));
    // The player closes the output when the cue's time is up by the clock;
    // the file driver renders in real time and may run a little behind on a
    // busy machine, so it is given half a second more (the silence is cut).
    options.lingerMs = 500;
    {
        FluidSynthMusic player(options);
        player.Play(cue);
        EXPECT_TRUE(player.WaitUntilHandled(kSettleMs));
        if (player.LastDriver().isEmpty()) return {};
        EXPECT_TRUE(Eventually([&] { return player.Driver().isEmpty(); }));
    }
    QFile out(options.fileDriverOutput);
    EXPECT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray pcm = out.readAll();
    std::vector<float> samples;
    for (int i = 0; i + 1 < pcm.size(); i += 2) {
        const int v = static_cast<qint16>(static_cast<unsigned char>(pcm[i]) |
                                          (static_cast<unsigned char>(pcm[i + 1]) << 8));
        if (!samples.empty() || std::abs(v) > 300) samples.push_back(v / 32768.0f);
    }
    if (samples.size() % 2) samples.erase(samples.begin());  // from a left sample on
    return samples;
}

// Through PulseAudio a cue is written as rendered beforehand: it must be what
// the synthesiser plays on its own drivers, as loud, as long, the same wave.
TEST(CuePlayerTest, ACueRenderedBeforehandSoundsAsTheSynthesiserPlaysIt) {
    for (const QString& name : {kHead, kBody}) {
        const std::vector<float> rendered = RenderCue(ProgramFile(name));
        const std::vector<float> played = CueThroughTheFileDriver(ProgramFile(name));
        if (played.empty()) GTEST_SKIP() << "FluidSynth is not there";
        ASSERT_FALSE(rendered.empty()) << qPrintable(name);
        std::size_t first = 0;  // the same first loud sample
        while (first < rendered.size() && std::abs(rendered[first]) * 32768 <= 300) ++first;
        first -= first % 2;
        auto lastLoud = [](const std::vector<float>& v, std::size_t from) {
            std::size_t last = v.size();
            while (last > from && std::abs(v[last - 1]) < 0.01f) --last;
            return last - from;
        };
        const double renderedSeconds = lastLoud(rendered, first) / 88200.0;
        const double playedSeconds = lastLoud(played, 0) / 88200.0;
        EXPECT_NEAR(renderedSeconds, playedSeconds, 0.01) << qPrintable(name);
        double both = 0, renderedEnergy = 0, playedEnergy = 0;
        for (std::size_t i = 0; i < played.size() && first + i < rendered.size(); ++i) {
            both += double(rendered[first + i]) * played[i];
            renderedEnergy += double(rendered[first + i]) * rendered[first + i];
            playedEnergy += double(played[i]) * played[i];
        }
        ASSERT_GT(renderedEnergy, 0);
        EXPECT_GT(both / std::sqrt(renderedEnergy * playedEnergy), 0.999) << qPrintable(name) << ": the same wave";
        EXPECT_NEAR(std::sqrt(playedEnergy / renderedEnergy), 1.0, 0.02) << qPrintable(name) << ": as loud";
    }
    EXPECT_TRUE(RenderCue(QStringLiteral("/no/such.wav")).empty());
}

// A sound server that takes the connection and never answers.
class WedgedSoundServer {
public:
    WedgedSoundServer() {
        path_ = QDir(dir_.path()).filePath(QStringLiteral("native")).toStdString();
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path_.copy(address.sun_path, sizeof address.sun_path - 1);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 16) != 0)
            Close();
        const char* old = std::getenv("PULSE_SERVER");
        if (old) saved_ = old;
        ::setenv("PULSE_SERVER", ("unix:" + path_).c_str(), 1);
    }
    ~WedgedSoundServer() {
        Close();
        if (saved_.empty()) ::unsetenv("PULSE_SERVER");
        else ::setenv("PULSE_SERVER", saved_.c_str(), 1);
    }
    bool Listening() const { return fd_ >= 0; }
    // The connections waiting in the queue are refused: the client gives up.
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    QTemporaryDir dir_;
    std::string path_;
    std::string saved_;
    int fd_ = -1;
};

TEST(CuePlayerTest, AWedgedSoundServerHoldsUpNoCall) {
    WedgedSoundServer server;
    ASSERT_TRUE(server.Listening());
    FluidSynthMusic::Options options = SilentDriver();
    options.drivers = {QStringLiteral("pulseaudio"), QStringLiteral("file")};
    {
        FluidSynthMusic sound(options);
        const auto begin = std::chrono::steady_clock::now();
        sound.Execute(QStringLiteral("play wav/start.mid"));
        for (int i = 0; i < 20; ++i) sound.Play(ProgramFile(i % 2 ? kHead : kBody));
        sound.Execute(QStringLiteral("stop wav/start.mid"));
        (void)sound.Driver();
        (void)sound.IsPlaying(ProgramFile(QStringLiteral("wav/start.mid")));
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
        server.Close();  // lets the worker's connection fail, so it can finish
    }
}

// A PulseAudio server of our own with a null sink, in a folder of its own,
// when the machine has one; PULSE_SERVER points at it meanwhile.
class NullSinkServer {
public:
    NullSinkServer() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || !dir_.isValid()) return;
        const QString socket = QDir(dir_.path()).filePath(QStringLiteral("native"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        environment.insert(QStringLiteral("HOME"), dir_.path());
        server_.setProcessEnvironment(environment);
        server_.start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=test rate=44100"),
                                QStringLiteral("-L"),
                                QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        if (!server_.waitForStarted(5000)) return;
        if (!Eventually([&] { return QFileInfo::exists(socket); }, 5000)) return;
        const char* old = std::getenv("PULSE_SERVER");
        if (old) saved_ = old;
        ::setenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit().constData(), 1);
        running_ = true;
    }
    ~NullSinkServer() {
        if (running_) {
            if (saved_.empty()) ::unsetenv("PULSE_SERVER");
            else ::setenv("PULSE_SERVER", saved_.c_str(), 1);
        }
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000)) server_.kill();
            server_.waitForFinished(5000);
        }
    }
    bool Running() const { return running_; }

private:
    QTemporaryDir dir_;
    QProcess server_;
    std::string saved_;
    bool running_ = false;
};

// Through PulseAudio the cues need no synthesiser and no SoundFont; the
// music makes them, and they go with it while the output stays for the cues.
TEST(CuePlayerTest, ThroughPulseAudioTheCuesNeedNoSynthesiser) {
    NullSinkServer server;
    if (!server.Running()) GTEST_SKIP() << "no PulseAudio server on this machine";
    FluidSynthMusic::Options options;
    options.drivers = {QStringLiteral("pulseaudio")};
    options.lingerMs = 1500;
    FluidSynthMusic player(options);
    player.Play(ProgramFile(kHead));
    ASSERT_TRUE(player.WaitUntilHandled(kSettleMs));
    EXPECT_EQ(player.Driver(), QStringLiteral("pulseaudio"));
    EXPECT_FALSE(player.SoundFontLoaded()) << "a cue alone loads no SoundFont";
    player.Play(ProgramFile(kBody));  // cuts the head-hit cue off
    player.Play(QStringLiteral("/no/such.wav"));  // and this one the body-hit cue
    ASSERT_TRUE(player.WaitUntilHandled(kSettleMs));
    EXPECT_EQ(player.Driver(), QStringLiteral("pulseaudio"));

    player.Execute(QStringLiteral("play wav/start.mid"));
    ASSERT_TRUE(player.WaitUntilHandled(kSettleMs));
    if (!player.IsPlaying(ProgramFile(QStringLiteral("wav/start.mid")))) GTEST_SKIP() << "no SoundFont on this machine";
    EXPECT_TRUE(player.SoundFontLoaded());
    player.Play(ProgramFile(kHead));  // a cue while the music plays
    player.Execute(QStringLiteral("stop wav/start.mid"));
    ASSERT_TRUE(player.WaitUntilHandled(kSettleMs));
    EXPECT_FALSE(player.IsPlaying(ProgramFile(QStringLiteral("wav/start.mid"))));
    EXPECT_TRUE(Eventually([&] { return player.Driver().isEmpty(); })) << "closed once all is quiet";
    EXPECT_FALSE(player.SoundFontLoaded());
}

// The real player against a server that never answers: the splash runs and
// hands over to the menu in a normal start-up time, cues are asked for, and
// the event loop answers a 20 ms heartbeat all along.
TEST_F(ShellTest, AWedgedSoundServerLeavesTheWindowsAnswering) {
    WedgedSoundServer server;
    ASSERT_TRUE(server.Listening());
    auto sound = std::make_unique<FluidSynthMusic>();  // the game's own drivers, pulseaudio first
    Platform().music = sound.get();
    Platform().cues = sound.get();

    QElapsedTimer sinceBeat;
    qint64 longestGap = 0;
    QTimer heartbeat;
    heartbeat.setInterval(20);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceBeat.restart());
    });
    QElapsedTimer clock;
    clock.start();
    sinceBeat.start();
    heartbeat.start();
    auto runFor = [&](auto done, int ms) {
        const qint64 end = clock.elapsed() + ms;
        while (!done() && clock.elapsed() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    screens().OpenOrShow(ScreenId::frmFirst);  // its own timer runs the reveal
    runFor([&] { return screens().IsShown(ScreenId::frmBegin); }, 10000);
    EXPECT_TRUE(screens().IsShown(ScreenId::frmBegin)) << "the menu within 10 s";
    for (int i = 0; i < 5; ++i) {
        PlayHeadHitSound();
        runFor([] { return false; }, 200);
    }
    heartbeat.stop();
    EXPECT_LT(longestGap, 2000) << "the event loop was held up";

    fakes().Install();
    server.Close();  // lets the worker's connection fail, so it can finish
    sound.reset();
}

}  // namespace
}  // namespace kestrova::gui

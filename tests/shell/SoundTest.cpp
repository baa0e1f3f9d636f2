// SoundOff across the game screens, the cue files, and the music player.
#include "ShellFixture.h"

#include "platform/FluidSynthMusic.h"
#include "platform/SoundEffectCues.h"
#include "shell/Sound.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace kestrova {
namespace {

// Gives nullptr when the screen has no such item.
QAction* SoundItem(QWidget* screen) { return screen->findChild<QAction*>(QStringLiteral("mnuOpenWav")); }

// Paths relative to the program's folder; ProgramFile turns them into the full paths the cue
// player receives.
const QString kHead = QStringLiteral("wav/11.wav");
const QString kBody = QStringLiteral("wav/22.wav");

TEST_F(ShellTest, CuesComeFromBesideTheProgram) {
    PlayHeadHitSound();
    PlayBodyHitSound();
    EXPECT_EQ(fakes().cues.played, QStringList({ProgramFile(kHead), ProgramFile(kBody)}));
    EXPECT_EQ(ProgramDir(), QCoreApplication::applicationDirPath());
    // The test needs both cue files to lie beside its own executable, not just the paths to be
    // right.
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
    // Muted cues are dropped, not kept for later: after the item is switched back on, the list
    // holds only the one head cue played since.
    EXPECT_TRUE(fakes().cues.played.isEmpty());
    item->trigger();
    EXPECT_FALSE(SoundOff());
    PlayHeadHitSound();
    EXPECT_EQ(fakes().cues.played, QStringList{ProgramFile(kHead)});
}

TEST_F(ShellTest, OpeningAGameScreenTurnsTheCuesOn) {
    // Set to off first, so that the change to on can only come from opening the screen.
    SetSoundOff(true);
    Open(ScreenId::Form6);
    EXPECT_FALSE(SoundOff());
}

// SoundOff is one flag shared by the screens, while each screen's item keeps its own check mark.
// The two can therefore disagree, and this test walks through such a case.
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
    // The mark is still as the first click left it, though the flag was changed meanwhile by the
    // load of form5.
    EXPECT_FALSE(SoundItem(Find(ScreenId::frm77))->isChecked());
    EXPECT_FALSE(SoundOff());
    PlayHeadHitSound();
    EXPECT_EQ(fakes().cues.played, QStringList{ProgramFile(kHead)});
    // Its own item switches the cues on and off again from there.
    Run("menu frm77 mnuOpenWav");
    // The flag was already on the sounding side and stays there: the click sets it from the new
    // check mark. Had it merely flipped the flag, the cues would be off here.
    EXPECT_TRUE(SoundItem(Find(ScreenId::frm77))->isChecked());
    EXPECT_FALSE(SoundOff());
    Run("menu frm77 mnuOpenWav");
    EXPECT_TRUE(SoundOff());
}

// The close box, unlike the buttons used above to leave a game, makes the next opening a fresh
// load, which checks the item and turns the cues on.
TEST_F(ShellTest, ClosedGameScreenComesBackWithItsSoundItemChecked) {
    RunAll({"open frmFirst", "splashclick", "click frmBegin Command14", "click frmBegin Command1",
            "menu frm77 mnuOpenWav", "closebox frm77", "click frmBegin Command1"});
    EXPECT_TRUE(SoundItem(Find(ScreenId::frm77))->isChecked());
    EXPECT_FALSE(SoundOff());
}

// The verb is read in either case, spaces around the file name are ignored and a backslash becomes
// a slash: "stop wav\end.mid" gives Stop and wav/end.mid. A verb without a file, an unknown verb
// and an empty command all give None with an empty file.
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
        // Leaves only the lambda on failure, not the test, and compiles only because the lambda
        // returns void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("MThd");
    };
    const QString file = QStringLiteral("wav/start.mid");
    EXPECT_EQ(ResolveMusicFile(file, current.path(), program.path()), QString()) << "in neither place";
    touch(program.path(), file);
    EXPECT_EQ(ResolveMusicFile(file, current.path(), program.path()), QDir(program.path()).filePath(file));
    // Now both folders hold the file, so the next check shows which one wins.
    touch(current.path(), file);
    EXPECT_EQ(ResolveMusicFile(file, current.path(), program.path()), QDir(current.path()).filePath(file));
}

TEST(MusicPlayerTest, PlaysAndStopsTheGamesMusicOnTheSilentDriver) {
    FluidSynthMusic::Options options;
    // FluidSynth's "file" driver renders to a file, so the test needs no sound device.
    options.drivers = {QStringLiteral("file")};
    FluidSynthMusic music(options);
    const QString start = ProgramFile(QStringLiteral("wav/start.mid"));
    music.Execute(QStringLiteral("play wav/start.mid"));
    // Driver() is still empty after a play when the player could not be set up, and the checks
    // below would then fail for want of a SoundFont.
    if (music.Driver().isEmpty()) GTEST_SKIP() << "no SoundFont on this machine";
    EXPECT_TRUE(music.IsPlaying(start));
    music.Execute(QStringLiteral("play wav/start.mid"));  // starts it again from the top
    EXPECT_TRUE(music.IsPlaying(start));
    music.Execute(QStringLiteral("stop wav/start.mid"));
    EXPECT_FALSE(music.IsPlaying(start));
    music.Execute(QStringLiteral("stop wav/start.mid"));  // already stopped: nothing
    music.Execute(QStringLiteral("play wav/end.mid"));
    // Commands carry the relative name, but IsPlaying is asked with the full path the name
    // resolves to.
    EXPECT_TRUE(music.IsPlaying(ProgramFile(QStringLiteral("wav/end.mid"))));
}

TEST(MusicPlayerTest, MissingFilesAndNonsenseStaySilent) {
    FluidSynthMusic::Options options;
    options.drivers = {QStringLiteral("file")};
    FluidSynthMusic music(options);
    music.Execute(QStringLiteral("play wav/none.mid"));
    music.Execute(QStringLiteral("stop wav/none.mid"));
    music.Execute(QStringLiteral("rewind"));
    EXPECT_FALSE(music.IsPlaying(QStringLiteral("wav/none.mid")));

    // A file that is there but not MIDI is not played either.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("wav"));
    QFile junk(QDir(dir.path()).filePath(QStringLiteral("wav/start.mid")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not music at all");
    // Closing writes the buffered bytes to disk, so the player meets the junk and not an empty
    // file.
    junk.close();
    FluidSynthMusic::Options there = options;
    // The program folder and the current folder both point at the junk, so the lookup cannot fall
    // back on the real start.mid.
    there.programDir = dir.path();
    const QString saved = QDir::currentPath();
    // The current folder belongs to the whole process and is put back below. The check in between
    // is an EXPECT, so a failure still reaches that line.
    QDir::setCurrent(dir.path());
    FluidSynthMusic other(there);
    other.Execute(QStringLiteral("play wav/start.mid"));
    EXPECT_FALSE(other.IsPlaying(junk.fileName()));
    QDir::setCurrent(saved);

    FluidSynthMusic::Options noFont = options;
    // Without a SoundFont the play command does nothing and Driver() stays empty.
    noFont.soundFont = QStringLiteral("/no/such.sf2");
    FluidSynthMusic mute(noFont);
    mute.Execute(QStringLiteral("play wav/start.mid"));
    EXPECT_EQ(mute.Driver(), QString());
}

// A cue sound that logs what the player asks of it; it sounds from Play to Stop.
class LoggedSound final : public CueSound {
public:
    LoggedSound(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}
    void Play() override {
        log_ << QStringLiteral("play ") + name_;
        playing_ = true;
    }
    void Stop() override {
        log_ << QStringLiteral("stop ") + name_;
        playing_ = false;
    }
    bool IsPlaying() const override { return playing_; }

private:
    QString name_;
    // Shared by the sounds of one test, so the log shows their calls in order; the list must
    // outlive them.
    QStringList& log_;
    // Never ends by itself, so a cue counts as still sounding whenever the next one comes.
    bool playing_ = false;
};

TEST(CuePlayerTest, ANewCueCutsOffTheOneStillSounding) {
    QStringList log, made;
    const QString missing = QStringLiteral("/no/such.wav");
    // The factory runs in the constructor for each listed file that exists. 22.wav is not listed,
    // so it is made only when first played.
    SoundEffectCues cues({ProgramFile(kHead), missing}, [&](const QString& file) {
        made << QFileInfo(file).fileName();
        return std::make_unique<LoggedSound>(QFileInfo(file).fileName(), log);
    });
    EXPECT_EQ(made, QStringList{QStringLiteral("11.wav")}) << "made ahead; a missing file never";
    EXPECT_TRUE(log.isEmpty());

    cues.Play(ProgramFile(kHead));
    cues.Play(ProgramFile(kBody));
    cues.Play(ProgramFile(kBody));  // the same cue again starts from the top
    cues.Play(missing);             // plays nothing, yet cuts off the cue
    cues.Play(ProgramFile(kHead));
    // Each stop comes just before the play that caused it. The missing file adds the last "stop
    // 22.wav" alone, and the final play needs no stop since nothing sounds by then.
    EXPECT_EQ(log, QStringList({"play 11.wav", "stop 11.wav", "play 22.wav", "stop 22.wav", "play 22.wav",
                                "stop 22.wav", "play 11.wav"}));
    EXPECT_EQ(made, QStringList({"11.wav", "22.wav"})) << "each sound made once";
}

}  // namespace
}  // namespace kestrova

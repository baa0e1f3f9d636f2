// Where the game looks for its pictures, cues, music and SoundFont.
#include "platform/DataFolders.h"
#include "platform/FluidSynthMusic.h"
#include "platform/SoundFontPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kestrova::platform {
namespace {

// An installed tree: <root>/prefix/bin (the program), its share/kestrova,
// and a separate current folder.
class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("prefix/bin")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("prefix/share/kestrova")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("here")));
    }
    // Any letter other than c and p means the data folder, so the tables write d for it.
    QString Folder(char where) const {
        switch (where) {
            case 'c': return root.filePath(QStringLiteral("here"));
            case 'p': return root.filePath(QStringLiteral("prefix/bin"));
            default: return root.filePath(QStringLiteral("prefix/share/kestrova"));
        }
    }
    // Creates the subfolder first, since opening a file for writing does not create its folder:
    // for wav/case0.mid that is wav.
    void Put(char where, const QString& relative) {
        QDir(Folder(where)).mkpath(QFileInfo(relative).path());
        QFile f(QDir(Folder(where)).filePath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Removed from disk with the fixture, and each test gets a fixture of its own, so no files
    // carry over from one test to the next.
    QTemporaryDir root;
};

// The data folder is worked out from the program's folder by going up one level and into
// share/kestrova. An empty program folder gives an empty result, not a path relative to the
// current folder.
TEST_F(InstalledTree, TheDataFolderIsShareKestrovaBesideTheProgramsFolder) {
    EXPECT_EQ(InstalledDataDir(Folder('p')), Folder('d'));
    EXPECT_EQ(InstalledDataDir(QStringLiteral("/usr/bin")), QStringLiteral("/usr/share/kestrova"));
    EXPECT_EQ(InstalledDataDir(QString()), QString());
}

TEST_F(InstalledTree, PicturesAndCuesBesideTheProgramFirstMusicFromTheCurrentFolderFirst) {
    // where the file lies: c current folder, p beside the program, d data folder;
    // found: where the lookup takes it from, '-' for nowhere.
    struct Case {
        const char* kind;
        const char* lies;
        char found;
    };
    const Case cases[] = {
        {"picture", "pd", 'p'}, {"picture", "d", 'd'}, {"picture", "cd", 'd'},
        {"picture", "c", '-'},  {"picture", "", '-'},
        {"music", "cpd", 'c'},  {"music", "pd", 'p'},  {"music", "cd", 'c'},
        {"music", "d", 'd'},    {"music", "", '-'},
    };
    // The cases share one tree, so each gets its own file name; otherwise a file put down by an
    // earlier case would be found by a later one that expects none.
    int n = 0;
    for (const Case& c : cases) {
        const QString file = QStringLiteral("wav/case%1.mid").arg(n++);
        // Puts the file into one folder per letter: "pd" makes two copies, and the empty string
        // makes none.
        for (const char* w = c.lies; *w; ++w) Put(*w, file);
        const bool music = QString::fromLatin1(c.kind) == QLatin1String("music");
        // PictureFolders is given only the program's folder, which is why a picture lying in the
        // current folder alone is expected nowhere.
        const QStringList folders = music ? MusicFolders(Folder('c'), Folder('p')) : PictureFolders(Folder('p'));
        const QString expected = c.found == '-' ? QString() : QDir(Folder(c.found)).filePath(file);
        EXPECT_EQ(FindInFolders(folders, file), expected) << c.kind << " in '" << c.lies << "'";
        // The player resolves names through its own function, which has to agree with the plain
        // folder search.
        if (music) {
            EXPECT_EQ(ResolveMusicFile(file, Folder('c'), Folder('p')), expected) << "player, '" << c.lies << "'";
        }
    }
}

TEST_F(InstalledTree, AFolderOfThatNameIsNotTheFile) {
    // The folder lies beside the program, which is searched first, so a lookup that merely asked
    // whether the path exists would stop there and miss the real file in the data folder.
    QDir(Folder('p')).mkpath(QStringLiteral("bmp/blue.bmp"));
    Put('d', QStringLiteral("bmp/blue.bmp"));
    EXPECT_EQ(FindInFolders(PictureFolders(Folder('p')), QStringLiteral("bmp/blue.bmp")),
              QDir(Folder('d')).filePath(QStringLiteral("bmp/blue.bmp")));
    // An empty name joined to a folder gives the folder itself, which must not count as a find.
    EXPECT_EQ(FindInFolders(PictureFolders(Folder('p')), QString()), QString());
}

TEST(SoundFontTest, TheSystemDefaultFirstThenTimGM6mb) {
    const QStringList system = SoundFontCandidates();
    ASSERT_GE(system.size(), 2);
    EXPECT_EQ(system[0], QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"));
    EXPECT_EQ(system[1], QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString defaultGm = dir.filePath(QStringLiteral("default-GM.sf2"));
    const QString tim = dir.filePath(QStringLiteral("TimGM6mb.sf2"));
    const QStringList candidates = {defaultGm, tim};
    auto touch = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(ChooseSoundFont(candidates), QString()) << "none installed";
    // The default is an alternatives link; one that points nowhere is passed over.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone.sf2")), defaultGm));
    // From here the first candidate is a dangling link and the second a real file, so the choice
    // has to fall through to the second.
    touch(tim);
    EXPECT_EQ(ChooseSoundFont(candidates), tim);
    // The old link has to go first, because QFile::link does not replace an existing name.
    ASSERT_TRUE(QFile::remove(defaultGm));
    ASSERT_TRUE(QFile::link(tim, defaultGm));
    // The path returned is that of the link, not of the file it points to.
    EXPECT_EQ(ChooseSoundFont(candidates), defaultGm) << "the link the system keeps";
    // Both sides are worked out on the machine running the test, so this holds whether or not a
    // SoundFont is installed there.
    EXPECT_EQ(FluidSynthMusic::Options{}.soundFont, ChooseSoundFont());
}

}  // namespace
}  // namespace kestrova::platform

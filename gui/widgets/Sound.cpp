#include "Sound.h"

#include "platform/DataFolders.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QSet>

#include <cstdio>

namespace kestrova::gui {

namespace {
bool soundOff = false;

void Music(const QString& command) {
    if (platform::MusicPlayer* m = platform::Platform().music) m->Execute(command);
}

void Cue(const QString& relative) {
    if (soundOff) return;
    if (platform::CuePlayer* c = platform::Platform().cues) c->Play(ProgramFile(relative));
}
}  // namespace

bool SoundOff() { return soundOff; }
void SetSoundOff(bool off) { soundOff = off; }

void PlayHeadHitSound() { Cue(QStringLiteral("wav/11.wav")); }
void PlayBodyHitSound() { Cue(QStringLiteral("wav/22.wav")); }

void StartMusicOn() { Music(QStringLiteral("play wav/start.mid")); }
void StartMusicOff() { Music(QStringLiteral("stop wav/start.mid")); }
void EndMusicOn() { Music(QStringLiteral("play wav/end.mid")); }
void EndMusicOff() { Music(QStringLiteral("stop wav/end.mid")); }

QString ProgramDir() { return QCoreApplication::applicationDirPath(); }
QString ProgramFile(const QString& relative) {
    const QStringList folders = platform::PictureFolders(ProgramDir());
    const QString found = platform::FindInFolders(folders, relative);
    if (!found.isEmpty()) return found;
    // Said once per file: a missing picture or cue is otherwise silent.
    static QSet<QString> told;
    if (!told.contains(relative)) {
        told.insert(relative);
        std::fprintf(stderr, "kestrova: cannot find %s in %s\n", qPrintable(relative),
                     qPrintable(folders.join(QStringLiteral(" or "))));
    }
    return ProgramDir() + QLatin1Char('/') + relative;
}

}  // namespace kestrova::gui

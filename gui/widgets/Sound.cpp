/*
 * Passes music commands and cue files to the platform's players; where a player is absent the call
 * does nothing. Cues are resolved to a path by ProgramFile, while music commands go out with their
 * relative name as written.
 */
#include "Sound.h"

#include "ProgramFiles.h"

#include "platform/Services.h"

#include <QString>

namespace kestrova::gui {

namespace {
bool soundOff = false;

void Music(const QString& command) {
    if (platform::MusicPlayer* m = platform::Platform().music) m->Execute(command);
}

void Cue(const QString& relative) {
    // Tested before ProgramFile, so a muted cue is neither searched for nor reported missing.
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

}  // namespace kestrova::gui

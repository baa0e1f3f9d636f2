#pragma once
// Music commands and the two cues. SoundOff mutes the cues, never the music.
#include <QString>

namespace kestrova {

bool SoundOff();
void SetSoundOff(bool off);

void PlayHeadHitSound();
void PlayBodyHitSound();

void StartMusicOn();
void StartMusicOff();
void EndMusicOn();
void EndMusicOff();

// The folder of the running program, and a file inside it ("wav/11.wav").
QString ProgramDir();
QString ProgramFile(const QString& relative);

}  // namespace kestrova

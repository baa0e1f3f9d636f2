#pragma once
// Music commands and the two cues. SoundOff mutes the cues, never the music.
#include <QString>

namespace kestrova::gui {

bool SoundOff();
void SetSoundOff(bool off);

void PlayHeadHitSound();
void PlayBodyHitSound();

void StartMusicOn();
void StartMusicOff();
void EndMusicOn();
void EndMusicOff();

// The folder of the running program, and one of its pictures or cues
// ("wav/11.wav"): beside the program, else in the installed data folder.
QString ProgramDir();
QString ProgramFile(const QString& relative);

}  // namespace kestrova::gui

#pragma once
// Music commands and the two cues. SoundOff mutes the cues, never the music.

namespace kestrova::gui {

bool SoundOff();
void SetSoundOff(bool off);

void PlayHeadHitSound();
void PlayBodyHitSound();

void StartMusicOn();
void StartMusicOff();
void EndMusicOn();
void EndMusicOff();

}  // namespace kestrova::gui

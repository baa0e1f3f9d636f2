#pragma once
// The two cues as 16-bit mono PCM WAV files.
#include <QByteArray>

namespace artgen {

QByteArray HeadHitCue();  // wav/11.wav: a sharp blast
QByteArray BodyHitCue();  // wav/22.wav: a duller thud

}  // namespace artgen

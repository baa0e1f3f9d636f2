#pragma once
// Which General MIDI SoundFont the music player loads.
#include <QString>
#include <QStringList>

namespace kestrova::platform {

// The system's default GM SoundFont (the link Debian's alternatives keep),
// then TimGM6mb, then FluidR3.
QStringList SoundFontCandidates();

// The first candidate that is a readable file; empty when none is.
QString ChooseSoundFont(const QStringList& candidates = SoundFontCandidates());

}  // namespace kestrova::platform

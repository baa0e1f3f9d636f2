#pragma once
// The two pieces of music as Standard MIDI Files (format 1).
#include <QByteArray>

namespace artgen {

QByteArray OpeningMusic();  // wav/start.mid: a bright march, about 22 s
QByteArray ClosingMusic();  // wav/end.mid: a short, calm farewell

}  // namespace artgen

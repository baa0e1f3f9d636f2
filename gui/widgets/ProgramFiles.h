#pragma once
// Where the program's own files are found: its pictures and cues lie beside
// the program, else in the installed data folder.
#include <QString>

namespace kestrova::gui {

// The folder of the running program.
QString ProgramDir();
// One of its pictures or cues ("wav/11.wav"): beside the program, else in the
// installed data folder; a file found in neither is named once on stderr.
QString ProgramFile(const QString& relative);

}  // namespace kestrova::gui

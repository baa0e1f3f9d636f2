#pragma once
// Where the game's files are looked up. A build-tree run finds everything
// beside the program; an installed one in its data folder, found relative to
// the program (<prefix>/bin/../share/kestrova), so the install can be moved.
#include <QString>
#include <QStringList>

namespace kestrova::platform {

// The installed data folder for a program in programDir.
QString InstalledDataDir(const QString& programDir);

// Pictures and cues: beside the program, then the data folder.
QStringList PictureFolders(const QString& programDir);

// Music: the current folder, beside the program, then the data folder.
QStringList MusicFolders(const QString& currentDir, const QString& programDir);

// The first folder holding a readable file at relative, as an absolute
// path; empty when none does. Empty folders are skipped.
QString FindInFolders(const QStringList& folders, const QString& relative);

}  // namespace kestrova::platform

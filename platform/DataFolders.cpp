/*
 * Builds the ordered folder lists for pictures and music, and finds the first folder that holds a
 * wanted file. An unknown program folder stays in the lists as empty strings, which the search
 * passes over.
 */
#include "DataFolders.h"

#include "kestrova/BuildInfo.h"

#include <QDir>
#include <QFileInfo>

namespace kestrova::platform {

QString InstalledDataDir(const QString& programDir) {
    if (programDir.isEmpty()) return {};
    return QDir::cleanPath(programDir + QLatin1Char('/') + QStringLiteral(KESTROVA_DATA_FROM_PROGRAM));
}

QStringList PictureFolders(const QString& programDir) { return {programDir, InstalledDataDir(programDir)}; }

QStringList MusicFolders(const QString& currentDir, const QString& programDir) {
    return {currentDir, programDir, InstalledDataDir(programDir)};
}

QString FindInFolders(const QStringList& folders, const QString& relative) {
    if (relative.isEmpty()) return {};
    for (const QString& folder : folders) {
        // QDir takes an empty path as the current directory, which would otherwise be searched.
        if (folder.isEmpty()) continue;
        const QFileInfo info(QDir(folder), relative);
        if (info.isFile() && info.isReadable()) return info.absoluteFilePath();
    }
    return {};
}

}  // namespace kestrova::platform

/*
 * Turns a relative file name into a path by searching the folders PictureFolders gives for the
 * program's directory. A miss is reported on stderr, but the caller still gets a path.
 */
#include "ProgramFiles.h"

#include "platform/DataFolders.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <cstdio>

namespace kestrova::gui {

QString ProgramDir() { return QCoreApplication::applicationDirPath(); }

QString ProgramFile(const QString& relative) {
    const QStringList folders = platform::PictureFolders(ProgramDir());
    const QString found = platform::FindInFolders(folders, relative);
    if (!found.isEmpty()) return found;
    // Said once per file: a missing picture or cue is otherwise silent.
    static QSet<QString> told;
    if (!told.contains(relative)) {
        told.insert(relative);
        std::fprintf(stderr, "kestrova: cannot find %s in %s\n", qPrintable(relative),
                     qPrintable(folders.join(QStringLiteral(" or "))));
    }
    // Never empty, even after a miss, so a returned path does not prove that the file exists.
    return ProgramDir() + QLatin1Char('/') + relative;
}

}  // namespace kestrova::gui

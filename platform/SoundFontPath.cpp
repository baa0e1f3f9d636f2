/*
 * Lists system SoundFont paths in order of preference and picks the first usable one, testing the
 * files at each call.
 */
#include "SoundFontPath.h"

#include <QFileInfo>

namespace kestrova::platform {

QStringList SoundFontCandidates() {
    return {QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"), QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
            QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2")};
}

QString ChooseSoundFont(const QStringList& candidates) {
    for (const QString& path : candidates) {
        const QFileInfo info(path);  // follows the alternatives link
        // A dangling link fails isFile(), so the search moves on.
        if (info.isFile() && info.isReadable()) return path;
    }
    return {};
}

}  // namespace kestrova::platform

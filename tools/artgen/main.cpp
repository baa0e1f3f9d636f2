// Draws and writes the game's artwork, cues and music into <out>/bmp and
// <out>/wav, every picture also at twice the pixels beside it (first@2x.bmp
// next to first.bmp) for screens of device pixel ratio 2. The output is the
// same on every run.
#include "Music.h"
#include "Pictures.h"
#include "Sounds.h"

#include "kestrova/BuildInfo.h"
#include "gui/screens/MenuLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <cstdio>

namespace {

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
// leaves an earlier file intact. A failed write makes commit() return false, which is why the
// result of write() is not tested here.
bool Save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

bool Save(const QString& path, const QImage& image, const char* format) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The format must be passed because a device gives QImage no file suffix to infer it from.
    // Returning before commit() discards the partial output.
    if (!image.save(&file, format)) return false;
    return file.commit();
}

}  // namespace

int main(int argc, char** argv) {
    // Must run before QGuiApplication is constructed, which is when Qt picks its platform plugin.
    // Offscreen lets the tool run without a display; a platform already set in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QList<int> iconSizes = {16, 24, 32, 48, 64, 128, 256, 512};
    auto iconFile = [](int size) {
        // The first arg() fills both %1 places, so 48 gives icons/hicolor/48x48/apps/ followed by
        // the application id and .png.
        return QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(KESTROVA_APP_ID));
    };
    bool folders = out.mkpath(QStringLiteral("bmp")) && out.mkpath(QStringLiteral("wav"));
    // QSaveFile does not create missing folders, so each icon's folder has to exist before the
    // first write.
    for (int size : iconSizes) folders = folders && out.mkpath(QFileInfo(iconFile(size)).path());
    if (!folders) {
        std::fprintf(stderr, "cannot create the asset folders in %s\n", argv[1]);
        return 1;
    }
    auto at = [&out](const char* relative) { return out.filePath(QString::fromLatin1(relative)); };

    // Cleared by any failed save. The saves are combined with &=, which does not short-circuit, so
    // one failure does not stop the remaining files from being written.
    bool ok = true;
    // Each picture at scale 1 under its own name and at scale 2 as name@2x.
    auto picture = [&](const QString& relative, const char* format, const auto& draw) {
        for (int scale : {1, 2}) {
            const QFileInfo name(relative);
            const QString file = scale == 1 ? relative
                                            : QStringLiteral("%1/%2@%3x.%4")
                                                  .arg(name.path(), name.completeBaseName())
                                                  .arg(scale)
                                                  .arg(name.suffix());
            ok &= Save(out.filePath(file), draw(scale), format);
        }
    };
    picture(QStringLiteral("bmp/first.bmp"), "BMP", artgen::SplashPicture);
    picture(QStringLiteral("bmp/end.bmp"), "BMP", artgen::ClosingPicture);
    for (int i = 0; i < 3; ++i)
        picture(QString::fromUtf8(kestrova::gui::menu::kPanelFiles[i]), "BMP",
                [i](int scale) { return artgen::MenuPanel(i, scale); });
    auto buttons = [&](const auto& entries) {
        for (const auto& entry : entries) {
            const QString label = QString::fromUtf8(entry.label);
            // The back style depends on an exact match with this text, so rewording that label in
            // the menu tables without changing it here would draw the button as an ordinary one.
            const bool back = label == QStringLiteral("返回上一级");
            picture(QStringLiteral("bmp/%1.png").arg(QLatin1String(entry.name)), "PNG",
                    [&](int scale) { return artgen::MenuButton(label, back, scale); });
        }
    };
    buttons(kestrova::gui::menu::kMainButtons);
    buttons(kestrova::gui::menu::kSingleButtons);
    buttons(kestrova::gui::menu::kNetworkButtons);
    picture(QStringLiteral("bmp/blue.bmp"), "BMP", artgen::BlueTile);
    picture(QStringLiteral("bmp/sha.bmp"), "BMP", artgen::SandTile);
    ok &= Save(at("wav/11.wav"), artgen::HeadHitCue());
    ok &= Save(at("wav/22.wav"), artgen::BodyHitCue());
    ok &= Save(at("wav/start.mid"), artgen::OpeningMusic());
    ok &= Save(at("wav/end.mid"), artgen::ClosingMusic());
    // Icons bypass picture() because each pixel size is drawn as its own file, with no @2x
    // variant.
    for (int size : iconSizes) ok &= Save(out.filePath(iconFile(size)), artgen::AppIcon(size), "PNG");
    if (!ok) {
        std::fprintf(stderr, "could not write every asset into %s\n", argv[1]);
        return 1;
    }
    return 0;
}

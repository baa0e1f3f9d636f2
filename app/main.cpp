// Kestrova: aircraft battle on a grid. The program starts with the splash;
// every later move is made by the screens.
#include "App.h"
#include "CommandLine.h"
#include "DisplayCheck.h"
#include "gui/screens/Screens.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
    // --help, --version and a bad option are answered before the window
    // toolkit starts, so they need no display.
    const kestrova::app::CommandLine command = kestrova::app::ReadCommandLine(argc, argv);
    if (!command.run) return command.exitStatus;
    if (!kestrova::app::CheckDisplay(argc, argv)) return 1;
    QApplication app(argc, argv);
    // Only the name: a display name would be appended to every caption.
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    // The window icon is decoded in all its sizes when set: after the splash.
    kestrova::app::RunAfterFirstPaint(kestrova::app::ApplyDesktopIdentity);
    // Menus, buttons and boxes in a clear Chinese face; the screens ask for
    // their named faces themselves.
    QFont face;
    face.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
    face.setPointSize(10);
    QApplication::setFont(face);
    QTranslator qtbase;
    if (qtbase.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);
    // The program ends through the closing screen or "退出", never because
    // the last window went away between two screens.
    QApplication::setQuitOnLastWindowClosed(false);

    kestrova::app::InstallRealServices();
    kestrova::app::RegisterScreens(command.options);
    kestrova::gui::Screens::Instance().OpenOrShow(kestrova::gui::ScreenId::frmFirst);
    return app.exec();
}

// Kestrova: aircraft battle on a grid. The program starts with the splash;
// every later move is made by the screens.
#include "App.h"
#include "Screens.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Only the name: a display name would be appended to every caption.
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    QTranslator qtbase;
    if (qtbase.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);
    // The program ends through the closing screen or "退出", never because
    // the last window went away between two screens.
    QApplication::setQuitOnLastWindowClosed(false);

    kestrova::InstallRealServices();
    kestrova::RegisterScreens();
    kestrova::Screens::Instance().OpenOrShow(kestrova::ScreenId::frmFirst);
    return app.exec();
}

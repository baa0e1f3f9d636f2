// gui_screen_reader_app [frm77|form5]: one game screen with the test doubles
// for boxes and sound, for screen_reader_view.py to look at from outside.
// It ends by itself after a minute.
#include "app/App.h"
#include "gui/screens/Screens.h"
#include "tests/support/TestServices.h"

#include <QApplication>
#include <QTimer>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    kestrova::TestServices().Install();
    kestrova::app::StartOptions options;
    options.listenPort = 0;
    kestrova::app::RegisterScreens(options);
    const bool one = argc > 1 && std::strcmp(argv[1], "frm77") == 0;
    kestrova::gui::Screens::Instance().OpenOrShow(one ? kestrova::gui::ScreenId::frm77 : kestrova::gui::ScreenId::form5);
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}

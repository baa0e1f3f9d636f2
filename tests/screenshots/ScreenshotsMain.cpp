// kestrova_screenshots OUTDIR [WIDTHxHEIGHT]: every screen as it opens, and
// each game after a few moves, saved as PNG files, so that two builds can be
// compared pixel for pixel. Runs on an offscreen display of that size
// (1280x1024 unless given) unless a platform is set.
#include "app/App.h"
#include "gui/screens/Screens.h"
#include "tests/support/TestServices.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

using kestrova::gui::ScreenId;

void Save(QWidget* w, const QString& dir, const QString& name) {
    QTest::qWait(50);
    QApplication::processEvents();
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void Click(QWidget* screen, const QString& name) {
    if (QWidget* w = screen->findChild<QWidget*>(name)) QTest::mouseClick(w, Qt::LeftButton);
    else std::fprintf(stderr, "no %s\n", qPrintable(name));
}

}  // namespace

int main(int argc, char** argv) {
    const QRegularExpression sizeArgument(QStringLiteral("^([0-9]{3,5})x([0-9]{3,5})$"));
    const QRegularExpressionMatch size =
        sizeArgument.match(argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("1280x1024"));
    if (argc < 2 || argc > 3 || !size.hasMatch()) {
        std::fprintf(stderr, "usage: kestrova_screenshots OUTDIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    // The offscreen display's size comes from a configuration file.
    QTemporaryFile display;
    if (!std::getenv("QT_QPA_PLATFORM") && display.open()) {
        display.write(QStringLiteral(R"({"screens": [{"name": "shots", "x": 0, "y": 0, "width": %1, "height": %2, )"
                                     R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                          .arg(size.captured(1), size.captured(2))
                          .toUtf8());
        display.flush();
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + display.fileName().toLocal8Bit()).constData(), 1);
    }
    argc = 2;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    QFont face;
    face.setFamilies({QStringLiteral("Noto Sans CJK SC")});
    face.setPointSize(10);
    QApplication::setFont(face);
    kestrova::TestServices().Install();
    // Any free port, so that a game listening elsewhere changes nothing on the picture.
    kestrova::app::StartOptions options;
    options.listenPort = 0;
    kestrova::app::RegisterScreens(options);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    kestrova::gui::Screens& s = kestrova::gui::Screens::Instance();

    const struct {
        ScreenId id;
        const char* name;
    } plain[] = {{ScreenId::frmBegin, "frmBegin"},   {ScreenId::frm77, "frm77"},         {ScreenId::form5, "form5"},
                 {ScreenId::Form6, "Form6"},         {ScreenId::frmHelp, "frmHelp"},     {ScreenId::frmH77, "frmH77"},
                 {ScreenId::frmH99f5, "frmH99f5"},   {ScreenId::frmH99net, "frmH99net"}, {ScreenId::frmNoStart, "frmNoStart"}};
    for (const auto& p : plain) {
        QWidget* w = s.OpenOrShow(p.id);
        Save(w, dir, QLatin1String(p.name));
        s.DestroyAll();
    }

    // frm77 and form5 after a start and a few strikes (the random source is scripted).
    kestrova::TestServices().Reset();
    QWidget* f77 = s.OpenOrShow(ScreenId::frm77);
    Click(f77, QStringLiteral("Command2_0"));
    Click(f77, QStringLiteral("Command3"));
    Click(f77, QStringLiteral("Picture1"));
    for (int cell : {25, 18, 32, 40}) Click(f77, QStringLiteral("lblCube1_%1").arg(cell));
    Save(f77, dir, QStringLiteral("frm77-playing"));
    s.DestroyAll();

    kestrova::TestServices().Reset();
    QWidget* f5 = s.OpenOrShow(ScreenId::form5);
    Click(f5, QStringLiteral("Picture1"));
    for (int cell : {40, 41, 49, 76, 10, 31}) Click(f5, QStringLiteral("lblCube1_%1").arg(cell));
    Save(f5, dir, QStringLiteral("form5-playing"));
    s.DestroyAll();
    return 0;
}

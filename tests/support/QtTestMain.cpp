// GoogleTest main for tests that need widgets: one QApplication on the
// offscreen platform unless a display is asked for, and the platform doubles
// installed as the process's services.
#include "TestServices.h"

#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    // KESTROVA_TEST_PLATFORM overrides a plain offscreen setting (the pass on a
    // real display); a test that asks for a configured platform keeps it.
    const char* asked = std::getenv("QT_QPA_PLATFORM");
    const char* override = std::getenv("KESTROVA_TEST_PLATFORM");
    if (override && (!asked || std::strcmp(asked, "offscreen") == 0)) setenv("QT_QPA_PLATFORM", override, 1);
    else if (!asked) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A plain offscreen display is 1280 x 1024, room for every screen at its
    // full size, as on the real display of the other pass.
    QTemporaryFile display;
    if (std::strcmp(std::getenv("QT_QPA_PLATFORM"), "offscreen") == 0 && display.open()) {
        display.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1280, "height": 1024, )"
                      R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        display.flush();
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + display.fileName().toLocal8Bit()).constData(), 1);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrova"));
    kestrova::TestServices().Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

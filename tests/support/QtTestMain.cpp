// GoogleTest main for tests that need widgets: one QApplication on the
// offscreen platform unless a display is asked for, and the platform doubles
// installed as the process's services.
#include "TestServices.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // KESTROVA_TEST_PLATFORM overrides the tests' own offscreen setting (the pass on a real display).
    if (const char* platform = std::getenv("KESTROVA_TEST_PLATFORM")) setenv("QT_QPA_PLATFORM", platform, 1);
    else if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrova"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kestrova"));
    kestrova::TestServices().Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

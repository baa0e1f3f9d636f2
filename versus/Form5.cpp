/*
 * Sets the object name and title of the two-aircraft window.
 */
#include "Form5.h"

namespace kestrova {

Form5::Form5(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("form5"));
    setWindowTitle(QStringLiteral("两架飞机对战"));
}

}  // namespace kestrova

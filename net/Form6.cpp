#include "Form6.h"

namespace kestrova {

Form6::Form6(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("网络对战"));
}

}  // namespace kestrova

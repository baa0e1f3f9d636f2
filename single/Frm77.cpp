#include "Frm77.h"

namespace kestrova {

Frm77::Frm77(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frm77"));
    setWindowTitle(QStringLiteral("一架飞机对战"));
}

}  // namespace kestrova

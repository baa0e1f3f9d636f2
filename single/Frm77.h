#pragma once
#include <QMainWindow>

namespace kestrova {

// The screen frm77 "一架飞机对战".
class Frm77 : public QMainWindow {
    Q_OBJECT
public:
    explicit Frm77(QWidget* parent = nullptr);
};

}  // namespace kestrova

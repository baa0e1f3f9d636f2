#pragma once
#include <QMainWindow>

namespace kestrova {

// The screen form5 "两架飞机对战".
class Form5 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form5(QWidget* parent = nullptr);
};

}  // namespace kestrova

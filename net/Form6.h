#pragma once
#include <QMainWindow>

namespace kestrova {

// The screen Form6 "网络对战".
class Form6 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form6(QWidget* parent = nullptr);
};

}  // namespace kestrova

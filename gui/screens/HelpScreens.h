#pragma once
// The four help screens: the general help of the main menu and one for each
// game screen, each returning to the screen that opened it.
#include "HelpScreen.h"

namespace kestrova::gui {

class FrmHelp : public HelpScreen {
    Q_OBJECT
public:
    explicit FrmHelp(QWidget* parent = nullptr);
    static QString HelpText();
};

class FrmH77 : public HelpScreen {
    Q_OBJECT
public:
    explicit FrmH77(QWidget* parent = nullptr);
    static QString HelpText();
};

class FrmH99f5 : public HelpScreen {
    Q_OBJECT
public:
    explicit FrmH99f5(QWidget* parent = nullptr);
    static QString HelpText();
};

class FrmH99net : public HelpScreen {
    Q_OBJECT
public:
    explicit FrmH99net(QWidget* parent = nullptr);
    static QString HelpText();
};

}  // namespace kestrova::gui

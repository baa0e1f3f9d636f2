#pragma once
// The four help screens: the general help of the main menu and one for each
// game screen, each returning to the screen that opened it.
#include "Screens.h"

#include <QSize>
#include <QString>

#include <array>

namespace kestrova::gui {

struct HelpPage {
    ScreenId self;
    ScreenId opener;       // shown again by "返回" and by the close box
    const char* name;      // the screen's objectName
    const char* textName;  // the text label's objectName
    QSize size;            // the window, before this machine's face asks for more lines
    QString heading;       // Label1 above the text; empty: none
    QString text;
};

// frmHelp, frmH77, frmH99f5, frmH99net.
const std::array<HelpPage, 4>& HelpPages();

}  // namespace kestrova::gui

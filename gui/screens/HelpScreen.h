#pragma once
// A help screen (frmHelp, frmH77, frmH99f5, frmH99net): caption "帮助", a fixed
// text in green bold Kai face with word wrap, and one button "返回" (Command1)
// that shows the screen that opened the help again and closes the help.
// Closed by its close box instead, a help screen does the same, so its opener
// never stays hidden.
#include "HelpPages.h"

#include <QWidget>

namespace kestrova::gui {

class HelpScreen : public QWidget {
    Q_OBJECT
public:
    explicit HelpScreen(const HelpPage& page, QWidget* parent = nullptr);

    // Click of Command1 "返回".
    void Return();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ScreenId self_;
    ScreenId opener_;
    int ruleY_ = 0;
    bool returning_ = false;
};

}  // namespace kestrova::gui

#pragma once
// What the four help screens share: caption "帮助", a fixed text in green
// bold Kai face with word wrap, and one button "返回" (Command1) that shows the
// screen that opened the help again and closes the help. Closed by its close
// box instead, a help screen does the same, so its opener never stays hidden.
#include "Screens.h"

#include <QLabel>
#include <QWidget>

class QPushButton;

namespace kestrova::gui {

// The help text: shown word-wrapped as the label would, except that a lone
// carriage return in the text starts a new line. text() stays exactly the
// text that was set.
class HelpText : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // What is drawn: the text with every carriage return as a line break.
    QString DisplayText() const;
    // Height the wrapped text needs at a width.
    int NeededHeight(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class HelpScreen : public QWidget {
    Q_OBJECT
public:
    struct Layout {
        const char* screenName;  // objectName
        const char* textName;    // the text label's objectName
        QSize size;
        bool withTitle;          // frmHelp's "帮助" heading (Label1)
    };

    HelpScreen(ScreenId self, ScreenId opener, const Layout& layout, const QString& text,
               QWidget* parent = nullptr);

    // Click of Command1 "返回".
    void Return();


protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ScreenId self_;
    ScreenId opener_;
    HelpText* text_ = nullptr;
    QPushButton* back_ = nullptr;
    int ruleY_ = 0;
    bool returning_ = false;
};

}  // namespace kestrova::gui

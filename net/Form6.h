#pragma once
// The screen Form6 "网络对战": two aircraft against a person on another
// computer, the grids on the left, score and placement in the middle, the
// connection and the chat on the right. Always closed when left, so each
// visit starts afresh.
#include "shell/GameScreen.h"

class QLabel;
class QPushButton;

namespace kestrova {

class StartButton;

class Form6 : public GameScreen {
    Q_OBJECT
public:
    explicit Form6(QWidget* parent = nullptr);

private:
    void BuildBoards();
    void BuildPanel();
    void BuildChat();

    QWidget* area_ = nullptr;
    StartButton* start_ = nullptr;     // Picture1
    QPushButton* back_ = nullptr;      // Command4 "返回上一级"
    QLabel* background_ = nullptr;     // Pic1
};

}  // namespace kestrova

#pragma once
// The score block of the two-aircraft screens, a line under another, each
// centred over the block's width: "比分" (Label3), whose count stands first
// (Label4), the score in red (Label6), "本游戏采用19局10胜制" (Label9) and the
// round line (Label11).
#include <QString>
#include <QWidget>

class QLabel;

namespace kestrova::gui {

class ScoreBlock : public QWidget {
    Q_OBJECT
public:
    // What differs between the screens: Label4's text and the tops of the
    // lines below the heading, counted from the block's top.
    struct Lines {
        QString sides;
        int sidesTop;
        int scoreTop;
        int ruleTop;
        int roundTop;
    };

    ScoreBlock(const Lines& lines, int width, QWidget* parent = nullptr);

    void ShowScore(const QString& text);
    void ShowRoundLine(const QString& text);

private:
    QLabel* score_ = nullptr;      // Label6
    QLabel* roundLine_ = nullptr;  // Label11
};

}  // namespace kestrova::gui

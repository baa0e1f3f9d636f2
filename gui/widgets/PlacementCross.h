#pragma once
// A placement cross: four move buttons around the rotate button, optionally
// under a title ("移动1号"). Each button carries its action; a move the
// board refused is answered with a word by its button.
#include "game/PlacementAction.h"

#include <QString>
#include <QWidget>

#include <array>

class QPushButton;

namespace kestrova::gui {

struct CrossLayout {
    // objectNames, by PlacementAction: Rotate, MoveUp, MoveRight, MoveDown, MoveLeft.
    std::array<const char*, 5> names;
    int moveSize;
    int rotateSize;
    int gap;
    QString title;  // empty: none
    QString styleSheet = {};
    Qt::FocusPolicy focus = Qt::StrongFocus;
};

class PlacementCross : public QWidget {
    Q_OBJECT
public:
    // The cross of one of the two aircraft: Up<n>, Forth<n>, Dowm<n>, Back<n>
    // and Round<n> under "移动<n>号".
    static CrossLayout TwoAircraftLayout(int aircraft);

    PlacementCross(int aircraft, const CrossLayout& layout, QWidget* parent = nullptr);

    QPushButton* Button(PlacementAction action) const;
    // The five buttons; the title stays as it is.
    void EnableButtons(bool enabled);
    // A short word under the button of a move that was refused, gone by itself.
    void ShowRefused(PlacementAction action);

signals:
    void actionClicked(int aircraft, kestrova::PlacementAction action);

private:
    std::array<QPushButton*, 5> buttons_{};
};

}  // namespace kestrova::gui

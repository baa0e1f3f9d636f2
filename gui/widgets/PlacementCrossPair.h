#pragma once
// The placement crosses of the two aircraft (Cross1 and Cross2) side by side,
// 40 pixels apart; a click on either reports its aircraft and its action.
#include "game/PlacementAction.h"

#include <QWidget>

#include <array>

class QPushButton;

namespace kestrova::gui {

class PlacementCross;

class PlacementCrossPair : public QWidget {
    Q_OBJECT
public:
    explicit PlacementCrossPair(QWidget* parent = nullptr);

    // aircraft: 1 or 2.
    QPushButton* Button(int aircraft, PlacementAction action) const;
    void EnableButtons(bool enabled);
    void ShowRefused(int aircraft, PlacementAction action);

signals:
    void actionClicked(int aircraft, kestrova::PlacementAction action);

private:
    std::array<PlacementCross*, 2> crosses_{};
};

}  // namespace kestrova::gui

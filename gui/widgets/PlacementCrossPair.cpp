/*
 * Places two crosses in a row and acts as one widget for both. Their click signals are chained to
 * the pair's own signal, and calls for aircraft 1 or 2 go to the cross at that number less one.
 */
#include "PlacementCrossPair.h"

#include "PlacementCross.h"

namespace kestrova::gui {

namespace {
constexpr int kGap = 40;
}  // namespace

PlacementCrossPair::PlacementCrossPair(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CrossPair"));
    int x = 0;
    for (int aircraft = 1; aircraft <= 2; ++aircraft) {
        auto* cross = new PlacementCross(aircraft, PlacementCross::TwoAircraftLayout(aircraft), this);
        cross->move(x, 0);
        x += cross->width() + kGap;
        connect(cross, &PlacementCross::actionClicked, this, &PlacementCrossPair::actionClicked);
        crosses_[aircraft - 1] = cross;
    }
    // The loop adds a gap after the last cross too: with crosses 104 wide, x ends at 288 and the
    // pair is 248 wide.
    setFixedSize(x - kGap, crosses_[0]->height());
}

QPushButton* PlacementCrossPair::Button(int aircraft, PlacementAction action) const {
    // Another aircraft number gives null here, and ShowRefused ignores it.
    return aircraft == 1 || aircraft == 2 ? crosses_[aircraft - 1]->Button(action) : nullptr;
}

void PlacementCrossPair::EnableButtons(bool enabled) {
    for (PlacementCross* cross : crosses_) cross->EnableButtons(enabled);
}

void PlacementCrossPair::ShowRefused(int aircraft, PlacementAction action) {
    if (aircraft == 1 || aircraft == 2) crosses_[aircraft - 1]->ShowRefused(action);
}

}  // namespace kestrova::gui

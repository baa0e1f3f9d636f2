#pragma once
// The placement cross of one own aircraft: four move buttons around a larger
// rotate button, under the label "移动1号" or "移动2号". The buttons are
// Up<n>, Forth<n>, Dowm<n>, Back<n> and Round<n>.
#include "PlacementAction.h"

#include <QWidget>

class QPushButton;

namespace kestrova::board9 {

class PlacementCross : public QWidget {
    Q_OBJECT
public:
    PlacementCross(int aircraft, QWidget* parent = nullptr);

    QPushButton* Button(PlacementAction action) const;

signals:
    void actionClicked(int aircraft, kestrova::board9::PlacementAction action);

private:
    QPushButton* buttons_[5] = {};
};

}  // namespace kestrova::board9

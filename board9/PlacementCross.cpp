/*
 * Lays out a titled cross of five buttons and turns their clicks into one signal carrying the
 * aircraft number and the action. A local table gives each button its action, name, picture and
 * place, and one loop builds them all. The action's number is also the button's slot for later
 * lookup.
 */
#include "PlacementCross.h"

#include "shell/Decoration.h"
#include "shell/Fonts.h"

#include <QLabel>
#include <QPushButton>

namespace kestrova::board9 {

namespace {
constexpr int kMove = 30;    // move buttons
constexpr int kRotate = 40;  // the rotate button in the middle
constexpr int kTitle = 22;
}  // namespace

PlacementCross::PlacementCross(int aircraft, QWidget* parent) : QWidget(parent) {
    const QString n = QString::number(aircraft);
    setObjectName(QStringLiteral("Cross") + n);

    auto* title = new QLabel(QStringLiteral("移动") + n + QStringLiteral("号"), this);
    title->setFont(SongFont(10.5, true));
    title->setAlignment(Qt::AlignCenter);
    const int width = 2 * kMove + kRotate + 4;
    title->setGeometry(0, 0, width, kTitle);

    struct ButtonPlace {
        PlacementAction action;
        const char* name;
        PlacementPicture picture;
        int x, y, size;
    };
    const int top = kTitle + 2;
    // The gaps are 2 pixels: the left button spans x 0 to 30, the middle starts at 32 and ends at
    // 72, and the right button starts at 74 and ends at 104, the full width.
    const int mid = kMove + 2;  // left edge of the middle column and top of the middle row
    const ButtonPlace places[] = {
        {PlacementAction::MoveUp, "Up", PlacementPicture::Up, mid + (kRotate - kMove) / 2, top, kMove},
        {PlacementAction::MoveRight, "Forth", PlacementPicture::Right, mid + kRotate + 2,
         top + mid + (kRotate - kMove) / 2, kMove},
        {PlacementAction::MoveDown, "Dowm", PlacementPicture::Down, mid + (kRotate - kMove) / 2,
         top + mid + kRotate + 2, kMove},
        {PlacementAction::MoveLeft, "Back", PlacementPicture::Left, 0, top + mid + (kRotate - kMove) / 2,
         kMove},
        {PlacementAction::Rotate, "Round", PlacementPicture::Rotate, mid, top + mid, kRotate},
    };
    for (const ButtonPlace& s : places) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(s.name) + n);
        b->setGeometry(s.x, s.y, s.size, s.size);
        b->setIcon(QIcon(PlacementButtonPicture(s.picture, s.size - 4, s.size - 4)));
        b->setIconSize(QSize(s.size - 4, s.size - 4));
        b->setFocusPolicy(Qt::StrongFocus);
        // The action is captured by value because the table is gone once the constructor returns.
        connect(b, &QPushButton::clicked, this,
                [this, aircraft, a = s.action] { emit actionClicked(aircraft, a); });
        // Slots follow the action's value, not the table order, so the values must stay within 0
        // to 4.
        buttons_[static_cast<int>(s.action)] = b;
    }
    // The height is 24 + 60 + 40 + 4 = 128, which is where the down button ends (98 + 30).
    setFixedSize(width, top + 2 * kMove + kRotate + 4);
}

QPushButton* PlacementCross::Button(PlacementAction action) const {
    const int i = static_cast<int>(action);
    return i >= 0 && i < 5 ? buttons_[i] : nullptr;
}

}  // namespace kestrova::board9

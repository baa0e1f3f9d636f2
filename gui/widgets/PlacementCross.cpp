/*
 * Builds a cross of five buttons from a CrossLayout and reports clicks as one signal carrying
 * aircraft and action. The constructor computes the geometry once and fixes the widget's size.
 * Buttons are stored under their action's numeric value, which Button() uses to find them again
 * for ShowRefused.
 */
#include "PlacementCross.h"

#include "Decoration.h"
#include "Fonts.h"

#include <QLabel>
#include <QPushButton>
#include <QToolTip>

namespace kestrova::gui {

namespace {
constexpr int kTitle = 22;
constexpr int kRefusedShownMs = 1200;
}  // namespace

CrossLayout PlacementCross::TwoAircraftLayout(int aircraft) {
    return CrossLayout{{"Round", "Up", "Forth", "Dowm", "Back"},
                       30,
                       40,
                       2,
                       QStringLiteral("移动") + QString::number(aircraft) + QStringLiteral("号")};
}

PlacementCross::PlacementCross(int aircraft, const CrossLayout& layout, QWidget* parent) : QWidget(parent) {
    const bool titled = !layout.title.isEmpty();
    // Two-aircraft crosses number their buttons after the aircraft.
    const QString suffix = titled ? QString::number(aircraft) : QString();
    setObjectName(QStringLiteral("Cross") + QString::number(aircraft));

    const int move = layout.moveSize, rotate = layout.rotateSize, gap = layout.gap;
    // With moves of 30, a rotate button of 40 and gaps of 2, this is 60 + 40 + 4 = 104.
    const int width = 2 * move + rotate + 2 * gap;
    int top = 0;
    if (titled) {
        auto* title = new QLabel(layout.title, this);
        title->setFont(SongFont(10.5, true));
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(0, 0, width, kTitle);
        top = kTitle + 2;
    }

    struct ButtonPlace {
        PlacementAction action;
        PlacementPicture picture;
        int x, y, size;
        const char* word;  // what a screen reader says for the picture
    };
    const int mid = move + gap;  // left edge of the middle column and top of the middle row
    // Centres the smaller move buttons on the rotate button. In the two-aircraft layout mid is 32
    // and this is 5, so the up button spans 37 to 67 and the rotate button 32 to 72, both centred
    // on 52.
    const int centre = (rotate - move) / 2;
    const ButtonPlace places[] = {
        {PlacementAction::Rotate, PlacementPicture::Rotate, mid, top + mid, rotate, "旋转"},
        {PlacementAction::MoveUp, PlacementPicture::Up, mid + centre, top, move, "上移"},
        {PlacementAction::MoveRight, PlacementPicture::Right, mid + rotate + gap, top + mid + centre, move, "右移"},
        {PlacementAction::MoveDown, PlacementPicture::Down, mid + centre, top + mid + rotate + gap, move, "下移"},
        {PlacementAction::MoveLeft, PlacementPicture::Left, 0, top + mid + centre, move, "左移"},
    };
    for (const ButtonPlace& p : places) {
        // The action's value indexes both layout.names and buttons_, so the order of places is
        // free, but names must follow the enum.
        const int i = static_cast<int>(p.action);
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(layout.names[i]) + suffix);
        b->setAccessibleName((titled ? suffix + QStringLiteral("号") : QString()) + QString::fromUtf8(p.word));
        b->setGeometry(p.x, p.y, p.size, p.size);
        // Leaves 2 units around the icon on each side.
        const int inner = p.size - 4;
        b->setIcon(PlacementButtonIcon(p.picture, inner, inner));
        b->setIconSize(QSize(inner, inner));
        b->setFocusPolicy(layout.focus);
        if (!layout.styleSheet.isEmpty()) b->setStyleSheet(layout.styleSheet);
        // The action is copied into the lambda because p ends with the loop, long before a click.
        connect(b, &QPushButton::clicked, this, [this, aircraft, a = p.action] { emit actionClicked(aircraft, a); });
        buttons_[i] = b;
    }
    // The cross is as high as it is wide, plus the title strip: 24 + 104 = 128 for a two-aircraft
    // cross.
    setFixedSize(width, top + 2 * move + rotate + 2 * gap);
}

QPushButton* PlacementCross::Button(PlacementAction action) const {
    const int i = static_cast<int>(action);
    // A value outside the five actions gives null, which callers must check.
    return i >= 0 && i < 5 ? buttons_[i] : nullptr;
}

void PlacementCross::EnableButtons(bool enabled) {
    for (QPushButton* b : buttons_) b->setEnabled(enabled);
}

void PlacementCross::ShowRefused(PlacementAction action) {
    QPushButton* b = Button(action);
    // A hidden button has no sensible place on screen for the word.
    if (!b || !b->isVisible()) return;
    const QString word =
        action == PlacementAction::Rotate ? QStringLiteral("不能旋转") : QStringLiteral("不能移动");
    // The tip is anchored at the middle of the button's lower edge, in global coordinates as
    // QToolTip expects.
    QToolTip::showText(b->mapToGlobal(QPoint(b->width() / 2, b->height())), word, b, QRect(), kRefusedShownMs);
}

}  // namespace kestrova::gui

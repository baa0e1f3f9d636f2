/*
 * Builds a square board out of CellLabel children and keeps each cell's mark and caption in arrays
 * indexed by cell number. Mouse clicks and Enter or Space end in the same cellClicked signal.
 * Other keys are offered to aircraft placement first and to focus movement second. The focus cell,
 * the keyboard flag and the widget's own focus together decide whether the frame is seen, and
 * ShowFocusFrame has to run after a change to them or to the layout.
 */
#include "CellGrid.h"

#include "CellLabel.h"
#include "Fonts.h"
#include "GridAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace kestrova::gui {

// The frame around the focus cell: a dark ring outside a light one, so it
// stands out on every mark colour. It lies over the cell and lets the mouse
// through.
class FocusCellFrame : public QWidget {
public:
    explicit FocusCellFrame(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // A cell 45 wide gets a black ring of 4 and, inside it, a white one of 3; the minimums of
        // 3 and 2 keep both visible on small cells.
        const int ring = std::max(3, width() / 11);
        const auto strips = [&p](const QRect& r, int ring, const QColor& colour) {
            p.fillRect(r.x(), r.y(), r.width(), ring, colour);
            // QRect::bottom() is the last row inside: at height 45 and ring 4 the strip starts at
            // 44 - 4 + 1 = 41 and fills rows 41 to 44.
            p.fillRect(r.x(), r.bottom() - ring + 1, r.width(), ring, colour);
            p.fillRect(r.x(), r.y(), ring, r.height(), colour);
            p.fillRect(r.right() - ring + 1, r.y(), ring, r.height(), colour);
        };
        // Only the rings: the cell's colour and caption show through the middle.
        strips(rect(), ring, Qt::black);
        strips(rect().adjusted(ring, ring, -ring, -ring), std::max(2, ring - 1), Qt::white);
    }
};

CellGrid::CellGrid(GridGeometry geometry, const QString& prefix, int cellSize, MarkPalette palette, QWidget* parent)
    : QWidget(parent), geometry_(geometry), palette_(palette),
      focusCell_(geometry.CellOf(1, geometry.size)) {
    InstallGridAccessibility();
    setObjectName(prefix + QStringLiteral("Grid"));
    // Reached by Tab only, so a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // Neighbouring cells overlap by their one-pixel border, so every line
    // between two cells is a single line.
    const int step = cellSize - 1;
    // The extra pixel is the last cell's closing border: nine cells of 31 need 9 * 30 + 1 = 271.
    const int side = geometry.size * step + 1;
    setFixedSize(side, side);
    const QFont captionFont = SongFont(9);
    for (int cell = geometry.firstCell; cell <= geometry.LastCell(); ++cell) {
        auto* label = new CellLabel(cell, this);
        label->setObjectName(prefix + QLatin1Char('_') + QString::number(cell));
        label->setFont(captionFont);
        label->SetBackground(MarkColour(palette_, CellMark::Unmarked));
        connect(label, &CellLabel::clicked, this, [this](int clicked) {
            // The focus cell moves before the signal goes out, so a slot that asks for it gets the
            // clicked cell.
            if (hasFocus()) SetFocusCell(clicked);
            emit cellClicked(clicked);
        });
        // The labels belong to the grid as their Qt parent; the array only points to them.
        cells_[cell] = label;
        marks_[cell] = CellMark::Unmarked;
    }
    // Made after the labels, so it stacks above them.
    frame_ = new FocusCellFrame(this);
    LayOutCells();
}

void CellGrid::LayOutCells() {
    // The largest whole cell that fits the grid's side, the grid centred in
    // what is left over (nothing at the size it was made for).
    const int n = geometry_.size;
    // A side of 205 with nine cells gives a step of 204 / 9 = 22; the cells take 199 pixels and
    // the margin before them is 3.
    const int step = std::max(2, (std::min(width(), height()) - 1) / n);
    const int left = (width() - (n * step + 1)) / 2;
    const int top = (height() - (n * step + 1)) / 2;
    // Each cell is one pixel larger than the step, so its last pixel column or row is its
    // neighbour's first. Row n gets offset 0 and row 1 the largest, which puts row 1 at the
    // bottom.
    for (int cell = geometry_.firstCell; cell <= geometry_.LastCell(); ++cell)
        cells_[cell]->setGeometry(left + (geometry_.ColumnOf(cell) - 1) * step,
                                  top + (n - geometry_.RowOf(cell)) * step, step + 1, step + 1);
}

void CellGrid::resizeEvent(QResizeEvent*) {
    LayOutCells();
    // The frame copies its cell's geometry, so it is placed again only after the cells have moved.
    ShowFocusFrame();
}

CellGrid* CellGrid::TwoAircraftGrid(const QString& prefix, int cellSize, QWidget* parent) {
    return new CellGrid(kGrid9, prefix, cellSize, MarkPalette::TwoAircraft, parent);
}

void CellGrid::ShowCell(int cell, CellMark mark, int caption) {
    CellLabel* label = Cell(cell);
    if (!label) return;
    const int shownCaption = caption == 1 || caption == 2 ? caption : 0;
    // Compared before the arrays are overwritten, so assistive tools are told only of a real
    // change and not of a repeated call.
    const bool changed = marks_[cell] != mark || captions_[cell] != shownCaption;
    marks_[cell] = mark;
    captions_[cell] = shownCaption;
    label->SetBackground(MarkColour(palette_, mark));
    label->setText(shownCaption ? QString::number(shownCaption) + QStringLiteral("号") : QString());
    if (changed) {
        QAccessibleEvent event(label, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

CellLabel* CellGrid::Cell(int cell) const { return geometry_.IsCell(cell) ? cells_[cell] : nullptr; }

int CellGrid::CellOfLabel(const QObject* label) const {
    for (int cell = geometry_.firstCell; cell <= geometry_.LastCell(); ++cell)
        if (cells_[cell] == label) return cell;
    return -1;
}

CellMark CellGrid::MarkOf(int cell) const { return geometry_.IsCell(cell) ? marks_[cell] : CellMark::Unmarked; }

int CellGrid::CaptionOf(int cell) const { return geometry_.IsCell(cell) ? captions_[cell] : 0; }

int CellGrid::CellAtPlace(int tableRow, int tableColumn) const {
    // On a 9x9 grid, table row 2 and column 4 mean grid row 7 and column 5; PlaceOf turns that
    // cell back into 2 * 9 + 4 = 22.
    const int row = geometry_.size - tableRow, column = tableColumn + 1;
    return geometry_.OnGrid(column, row) ? geometry_.CellOf(column, row) : -1;
}

int CellGrid::PlaceOf(int cell) const {
    if (!geometry_.IsCell(cell)) return -1;
    return (geometry_.size - geometry_.RowOf(cell)) * geometry_.size + geometry_.ColumnOf(cell) - 1;
}

void CellGrid::SetPlacementKeys(PlacementKeys keys) { placement_ = std::move(keys); }

void CellGrid::SetFocusCell(int cell) {
    // A number outside the grid is ignored, so a head callback may return one without moving the
    // focus cell.
    if (!geometry_.IsCell(cell)) return;
    focusCell_ = cell;
    if (FocusCellShown()) ShowFocusFrame();
    if (hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The child index is the table place counted from the top left, not the cell number. The
        // event goes out even when the cell is unchanged, which focusInEvent relies on.
        event.setChild(PlaceOf(cell));
        QAccessible::updateAccessibility(&event);
    }
}

bool CellGrid::FocusCellShown() const { return frame_->isVisible(); }

void CellGrid::ActivateCell(int cell) {
    if (!geometry_.IsCell(cell)) return;
    focusCell_ = cell;
    if (FocusCellShown()) ShowFocusFrame();
    emit cellClicked(cell);
}

void CellGrid::ShowFocusFrame() {
    if (!hasFocus() || !keyboardUsed_) {
        frame_->hide();
        return;
    }
    frame_->setGeometry(cells_[focusCell_]->geometry());
    frame_->raise();
    frame_->show();
}

void CellGrid::FollowChosenHead() {
    if (placement_.head) SetFocusCell(placement_.head(chosen_));
}

void CellGrid::keyPressEvent(QKeyEvent* event) {
    // Chords with Ctrl or Alt belong to the menus, except Ctrl+Home and Ctrl+End.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool corner = mods == Qt::ControlModifier && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End);
    if (mods != Qt::NoModifier && !corner) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool wasShown = keyboardUsed_;
    keyboardUsed_ = true;
    // Placement comes first because both handlers use the arrows; what it declines, such as Home,
    // still moves the focus cell.
    if (PlacementKey(event) || MoveKey(event)) {
        event->accept();
        ShowFocusFrame();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        ShowFocusFrame();
        ActivateCell(focusCell_);
        return;
    default:
        // A key that does nothing here must not make the frame appear, so the flag goes back to
        // its former value.
        keyboardUsed_ = wasShown;
        QWidget::keyPressEvent(event);
    }
}

bool CellGrid::PlacementKey(QKeyEvent* event) {
    if (!placement_.open || !placement_.open()) return false;
    PlacementAction action;
    switch (event->key()) {
    case Qt::Key_Up: action = PlacementAction::MoveUp; break;
    case Qt::Key_Down: action = PlacementAction::MoveDown; break;
    case Qt::Key_Left: action = PlacementAction::MoveLeft; break;
    case Qt::Key_Right: action = PlacementAction::MoveRight; break;
    case Qt::Key_R: action = PlacementAction::Rotate; break;
    case Qt::Key_1:
    case Qt::Key_2: {
        const int n = event->key() == Qt::Key_1 ? 1 : 2;
        // With a single aircraft, 2 is declined and ends up in the base class.
        if (n > placement_.aircraftCount) return false;
        chosen_ = n;
        FollowChosenHead();
        return true;
    }
    default: return false;
    }
    // Emitted before the head is looked up: a directly connected slot has moved the aircraft by
    // then, and the focus cell follows to its new head.
    emit placementRequested(chosen_, action);
    FollowChosenHead();
    return true;
}

bool CellGrid::MoveKey(QKeyEvent* event) {
    const int size = geometry_.size;
    int column = geometry_.ColumnOf(focusCell_), row = geometry_.RowOf(focusCell_);
    // Ctrl gets this far only with Home or End. From row 4, Home goes to column 1 of row 4, and
    // Ctrl+Home to column 1 of the top row.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    // Up adds to the row because row 1 is at the bottom. At an edge the cell stays put, yet the
    // key still counts as handled.
    case Qt::Key_Up: row = std::min(size, row + 1); break;
    case Qt::Key_Down: row = std::max(1, row - 1); break;
    case Qt::Key_Left: column = std::max(1, column - 1); break;
    case Qt::Key_Right: column = std::min(size, column + 1); break;
    case Qt::Key_Home:
        column = 1;
        if (ctrl) row = size;
        break;
    case Qt::Key_End:
        column = size;
        if (ctrl) row = 1;
        break;
    case Qt::Key_PageUp: row = size; break;
    case Qt::Key_PageDown: row = 1; break;
    default: return false;
    }
    SetFocusCell(geometry_.CellOf(column, row));
    return true;
}

void CellGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Arriving by Tab counts as using the keyboard. The flag is not cleared when the focus leaves,
    // so a later return by another way shows the frame as well.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) keyboardUsed_ = true;
    // While placing, the focus cell is the chosen aircraft's head.
    if (placement_.open && placement_.open()) FollowChosenHead();
    ShowFocusFrame();
    // Assistive tools hear of the cell once the grid's own focus news is out.
    QPointer<CellGrid> self(this);
    QTimer::singleShot(0, this, [self] {
        // The focus may have moved on before the timer fires, hence the second check. Setting the
        // same cell again serves only to send its focus event.
        if (self && self->hasFocus()) self->SetFocusCell(self->focusCell_);
    });
}

void CellGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Only the frame goes; the focus cell is kept for when the grid gets the focus back.
    frame_->hide();
}

}  // namespace kestrova::gui

/*
 * Shrinks a window laid out at fixed places, and gives it back its built size later. The first
 * real scaling hangs a record of the full-size layout on the window as a child object, and each
 * later factor is applied to that record, so rounding does not pile up from one fit to the next.
 * FitToDisplay picks a factor with FitScale, passes it through ScaleWindow to the record, then
 * measures the result and corrects it. The record has to be taken while the window still has its
 * built layout, because whatever it finds then counts as full size.
 */
#include "Fit.h"

#include "CellGrid.h"
#include "Decoration.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrova::gui {

namespace {

int Edge(double v, double scale) { return static_cast<int>(std::lround(v * scale)); }

// Both edges of a rectangle go to their scaled places, so two controls that
// meet at full size still meet.
QRect ScaledRect(const QRect& r, double scale) {
    // The width comes from the two rounded edges, not from scaling the width. At 0.5, x 10 and
    // width 15 give edges 5 and 13 (12.5 rounds up), so the width is 8, and a neighbour starting
    // at 25 also starts at 13. The floor of 1 keeps a thin control from vanishing.
    const int left = Edge(r.x(), scale);
    const int top = Edge(r.y(), scale);
    return QRect(left, top, std::max(1, Edge(r.x() + r.width(), scale) - left),
                 std::max(1, Edge(r.y() + r.height(), scale) - top));
}

QSize ScaledSize(const QSize& s, double scale) {
    return QSize(std::max(1, Edge(s.width(), scale)), std::max(1, Edge(s.height(), scale)));
}

QFont ScaledFont(QFont font, double scale) {
    // A QFont is sized either in points or in pixels, and the unused one reads as -1, so the size
    // is scaled in the unit the font was given.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0) font.setPixelSize(std::max(1, Edge(font.pixelSize(), scale)));
    return font;
}

// Widgets that place their own children (text boxes, lists, the menu bar,
// a grid, anything with a layout): only the widget itself is scaled.
bool PlacesItsOwnChildren(const QWidget* w) {
    return w->layout() || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QMenuBar*>(w) || qobject_cast<const CellGrid*>(w);
}

const char* const kFitName = "windowFit";

// The full-size layout of one window, and the scale it is shown at.
class WindowFit final : public QObject {
public:
    explicit WindowFit(QWidget* window);
    void Apply(double scale);
    double Scale() const { return scale_; }
    QSize FullSize() const { return windowSize_; }

private:
    struct Placed {
        // Turns null when the widget is deleted, so a record that outlives a control is skipped in
        // Apply.
        QPointer<QWidget> widget;
        QRect area;       // in the client area, at full size
        QPoint parentAt;  // the parent's top-left in the client area
        QRect geometry;   // as built
        QSize minimum, maximum;
    };
    struct OwnFont {
        QPointer<QWidget> widget;
        QFont font;
    };
    struct Icon {
        QPointer<QAbstractButton> button;
        QSize size;
    };
    struct Picture {
        QPointer<QLabel> label;
        bool scaledContents;
    };

    void Record(QWidget* parent, QPoint parentAt);
    int MenuHeight() const;
    QRect ScaledBoxArea() const;

    QWidget* window_;
    QWidget* client_;  // a main window's central widget, else the window
    double scale_ = 1.0;
    QSize windowSize_, windowMinimum_, windowMaximum_;
    QSize clientSize_, clientMinimum_, clientMaximum_;
    QFont windowFont_;
    bool windowOwnFont_;
    QVariant boxArea_;
    std::vector<Placed> placed_;
    std::vector<OwnFont> fonts_;
    std::vector<Icon> icons_;
    std::vector<Picture> pictures_;
};

WindowFit* FitOf(const QWidget* window) {
    if (!window) return nullptr;
    // WindowFit has no Q_OBJECT, so it is found as a plain QObject by name and then cast with
    // dynamic_cast. Looking at direct children only keeps the record of a window nested below from
    // being taken for this one's.
    return dynamic_cast<WindowFit*>(window->findChild<QObject*>(QLatin1String(kFitName), Qt::FindDirectChildrenOnly));
}

WindowFit::WindowFit(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(kFitName));
    auto* main = qobject_cast<QMainWindow*>(window);
    client_ = main && main->centralWidget() ? main->centralWidget() : window;
    windowSize_ = window->size();
    windowMinimum_ = window->minimumSize();
    windowMaximum_ = window->maximumSize();
    clientSize_ = client_->size();
    clientMinimum_ = client_->minimumSize();
    clientMaximum_ = client_->maximumSize();
    windowFont_ = window->font();
    // Tells a font set on the window itself from an inherited one. Going back to full size, Apply
    // sets an empty QFont in the second case, so the window inherits again.
    windowOwnFont_ = window->testAttribute(Qt::WA_SetFont);
    boxArea_ = window->property("boxArea");
    if (!PlacesItsOwnChildren(client_)) Record(client_, QPoint());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window) continue;  // menus and other windows keep their size
        // Widgets without a font of their own follow the window's font, which Apply scales;
        // recording them too would pin a font on them.
        if (w->testAttribute(Qt::WA_SetFont)) fonts_.push_back({w, w->font()});
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->icon().isNull()) icons_.push_back({b, b->iconSize()});
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->pixmap().isNull()) pictures_.push_back({l, l->hasScaledContents()});
    }
}

// Walks down the tree, adding up positions: a box at (20, 30) holding a button at (5, 5) records
// the button at (25, 35) with parentAt (20, 30). Child windows are left out, as their position is
// not relative to the parent.
void WindowFit::Record(QWidget* parent, QPoint parentAt) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        const QRect area(parentAt + w->pos(), w->size());
        placed_.push_back({w, area, parentAt, w->geometry(), w->minimumSize(), w->maximumSize()});
        if (!PlacesItsOwnChildren(w)) Record(w, area.topLeft());
    }
}

int WindowFit::MenuHeight() const {
    auto* main = qobject_cast<QMainWindow*>(window_);
    QWidget* menu = main ? main->menuWidget() : nullptr;
    // The hint is used because it follows the font just set, while the menu's actual height
    // changes only when the main window lays itself out.
    return menu ? menu->sizeHint().height() : 0;
}

// The area the message boxes stand over, in the window's coordinates: the
// part in the client area scales with it, the part over the menu bar with
// the menu bar.
QRect WindowFit::ScaledBoxArea() const {
    const QRect area = boxArea_.toRect();
    const int menuFull = windowSize_.height() - clientSize_.height();
    const int menuNow = window_->height() - client_->height();
    // Maps a height in two pieces that meet at the menu's lower edge. With a menu of 20 now 16
    // high and a scale of 0.5, 10 goes to 8, 20 to 16, and 120 to 16 + 50 = 66.
    const auto y = [&](int v) {
        if (menuFull <= 0) return Edge(v, scale_);
        if (v <= menuFull) return Edge(v, static_cast<double>(menuNow) / menuFull);
        return menuNow + Edge(v - menuFull, scale_);
    };
    const int left = Edge(area.x(), scale_);
    const int top = y(area.y());
    return QRect(left, top, Edge(area.x() + area.width(), scale_) - left, y(area.y() + area.height()) - top);
}

void WindowFit::Apply(double scale) {
    if (scale == scale_) return;
    // Set before anything is resized, so code that runs during the changes below and asks
    // WindowScale gets the new factor.
    scale_ = scale;
    const bool full = scale == 1.0;

    // Fonts first: the menu bar's height follows the window's font.
    window_->setFont(full ? (windowOwnFont_ ? windowFont_ : QFont()) : ScaledFont(windowFont_, scale));
    for (const OwnFont& f : fonts_)
        if (f.widget) f.widget->setFont(full ? f.font : ScaledFont(f.font, scale));

    for (const Placed& p : placed_) {
        if (!p.widget) continue;
        // The limits go back before the geometry, since setGeometry is held within the limits in
        // force, which are still those of the smaller layout.
        if (full) {
            p.widget->setMinimumSize(p.minimum);
            p.widget->setMaximumSize(p.maximum);
            p.widget->setGeometry(p.geometry);
            continue;
        }
        const QRect area = ScaledRect(p.area, scale);
        // The parent's scaled place is subtracted instead of scaling the local position. At 0.5, a
        // parent at 5 lands on 3 and a child at 10 in the client area on 5, so its local place is
        // 2; scaling the local 5 directly would give 3 and put it one pixel off.
        const QRect at(area.topLeft() - QPoint(Edge(p.parentAt.x(), scale), Edge(p.parentAt.y(), scale)), area.size());
        if (p.minimum == p.maximum) {
            p.widget->setFixedSize(at.size());
        } else {
            // The limits are only loosened as far as the new size needs, otherwise setGeometry
            // would stop at the old minimum.
            p.widget->setMinimumSize(p.minimum.boundedTo(at.size()));
            p.widget->setMaximumSize(p.maximum.expandedTo(at.size()));
        }
        p.widget->setGeometry(at);
    }
    for (const Icon& i : icons_)
        if (i.button) i.button->setIconSize(full ? i.size : ScaledSize(i.size, scale));
    // A label draws its pixmap at the pixmap's own size unless scaledContents is on, so a shrunken
    // label would cut it off.
    for (const Picture& p : pictures_)
        if (p.label) p.label->setScaledContents(full ? p.scaledContents : true);
    for (QWidget* w : window_->findChildren<QWidget*>())
        if (w->property("roundOutline").isValid()) {
            const QSize corners = w->property("roundOutline").toSize();
            ApplyRoundOutline(w, corners.width(), corners.height());
        }

    if (client_ != window_) {
        if (full) {
            client_->setMinimumSize(clientMinimum_);
            client_->setMaximumSize(clientMaximum_);
            client_->resize(clientSize_);
        } else {
            client_->setFixedSize(ScaledSize(clientSize_, scale));
        }
    }
    QSize size = full ? windowSize_ : ScaledSize(windowSize_, scale);
    // The menu bar does not shrink by the factor, so the height is built up from its parts: a
    // client of 300 at 0.5 with a menu now 16 high gives 166, whatever the full height was.
    if (!full && client_ != window_) size = client_->size() + QSize(0, MenuHeight());
    if (full) {
        window_->setMinimumSize(windowMinimum_);
        window_->setMaximumSize(windowMaximum_);
        window_->resize(windowSize_);
    } else if (windowMinimum_ == windowMaximum_) {
        window_->setFixedSize(size);
    } else {
        window_->resize(size);
    }
    // Comes after both resizes, because ScaledBoxArea measures the present menu height as window
    // height less client height.
    if (boxArea_.isValid()) window_->setProperty("boxArea", full ? boxArea_ : QVariant(ScaledBoxArea()));

    // The background tiles cover the client area at its new size.
    if (client_->findChild<QObject*>(QStringLiteral("tileKeeper"), Qt::FindDirectChildrenOnly))
        if (auto* holder = window_->findChild<QLabel*>(QStringLiteral("Pic1"), Qt::FindDirectChildrenOnly))
            TileBackground(window_, holder);
    window_->update();
}

}  // namespace

double FitScale(const QSize& fullSize, const QMargins& frame, const QRect& freeArea) {
    if (!freeArea.isValid() || fullSize.isEmpty()) return 1.0;
    const QSize outer = fullSize.grownBy(frame);
    if (outer.width() <= freeArea.width() && outer.height() <= freeArea.height()) return 1.0;
    // The frame keeps its size, so it comes off the free area first. For a window of 1000 x 800, a
    // frame of 5 left, right and below and 30 on top, and a free area of 1024 x 700, across is
    // 1.014 and down 665 / 800 = 0.831, which is the result.
    const double across = static_cast<double>(freeArea.width() - frame.left() - frame.right()) / fullSize.width();
    const double down = static_cast<double>(freeArea.height() - frame.top() - frame.bottom()) / fullSize.height();
    return std::clamp(std::min(across, down), kSmallestFit, 1.0);
}

void ScaleWindow(QWidget* window, double scale) {
    if (!window) return;
    scale = std::clamp(scale, kSmallestFit, 1.0);
    WindowFit* fit = FitOf(window);
    if (!fit) {
        if (scale == 1.0) return;  // never scaled: nothing to give back
        // Made once and then reused: by the next call the window may be scaled, and its sizes
        // would no longer be the full ones.
        fit = new WindowFit(window);
    }
    fit->Apply(scale);
}

double WindowScale(const QWidget* window) {
    const WindowFit* fit = FitOf(window);
    return fit ? fit->Scale() : 1.0;
}

QSize FullWindowSize(const QWidget* window) {
    const WindowFit* fit = FitOf(window);
    // Without a record the window was never scaled, so its present size is the full one.
    return fit ? fit->FullSize() : window ? window->size() : QSize();
}

int Scaled(const QWidget* window, int length) {
    // The record hangs on the top-level window, so a control inside it may be passed as well.
    const double scale = window ? WindowScale(window->window()) : 1.0;
    return scale == 1.0 ? length : Edge(length, scale);
}

void FitToDisplay(QWidget* window, const QMargins& frame) {
    if (!window) return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // Starts from the full size, not the present one, so a window can grow again when the free
    // area does.
    double scale = FitScale(FullWindowSize(window), frame, free);
    // The menu bar and the frame do not shrink in step with the rest: a
    // second step takes off what is still over.
    for (int step = 0; step < 4; ++step) {
        ScaleWindow(window, scale);
        const QSize outer = window->size().grownBy(frame);
        if ((outer.width() <= free.width() && outer.height() <= free.height()) || scale <= kSmallestFit) return;
        const double across = static_cast<double>(free.width() - frame.left() - frame.right()) / window->width();
        const double down = static_cast<double>(free.height() - frame.top() - frame.bottom()) / window->height();
        // Corrects the factor by what is still over: at 0.83, a window 680 high with 665 left for
        // it gives 0.83 x 0.978 - 0.001, about 0.811. The small extra keeps rounding from leaving
        // it a pixel too large.
        scale = std::max(kSmallestFit, scale * std::min(across, down) - 0.001);
    }
}

}  // namespace kestrova::gui

#include "Decoration.h"

#include "Fit.h"
#include "Fonts.h"
#include "PictureFile.h"
#include "PictureSizes.h"
#include "ProgramFiles.h"

#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace kestrova::gui {

QRegion RoundRectRegion(int width, int height, int cornerWidth, int cornerHeight) {
    QRegion region;
    if (width <= 0 || height <= 0) return region;
    // Corner ellipses larger than the rectangle shrink to it, so a small
    // window with big corners becomes its inscribed ellipse.
    const double rx = std::clamp(cornerWidth / 2.0, 0.0, width / 2.0);
    const double ry = std::clamp(cornerHeight / 2.0, 0.0, height / 2.0);
    if (rx <= 0.0 || ry <= 0.0) return QRegion(0, 0, width, height);
    // Row by row: a pixel belongs when its centre lies inside the outline.
    for (int y = 0; y < height; ++y) {
        const double cy = y + 0.5;
        double dy = 0.0;
        if (cy < ry) dy = (ry - cy) / ry;
        else if (cy > height - ry) dy = (cy - (height - ry)) / ry;
        if (dy > 1.0) continue;
        const double inset = rx * (1.0 - std::sqrt(std::max(0.0, 1.0 - dy * dy)));
        int left = 0;
        while (left < width && left + 0.5 < inset) ++left;
        const int right = width - left;  // the outline is symmetric
        if (right > left) region += QRect(left, y, right - left, 1);
    }
    return region;
}

void ApplyRoundOutline(QWidget* window, int cornerWidth, int cornerHeight) {
    if (!window) return;
    // Kept, so that a fit of the window can draw the outline again at its size.
    window->setProperty("roundOutline", QSize(cornerWidth, cornerHeight));
    window->setMask(RoundRectRegion(window->width(), window->height(), Scaled(window, cornerWidth),
                                    Scaled(window, cornerHeight)));
    window->update();
}

QPoint CentredFramePosition(const QRect& display, const QRect& freeArea, const QSize& frame) {
    int x = display.x() + display.width() / 2 - frame.width() / 2;
    int y = display.y() + display.height() / 2 - frame.height() / 2;
    if (freeArea.isValid()) {
        x = std::max(std::min(x, freeArea.x() + freeArea.width() - frame.width()), freeArea.x());
        y = std::max(std::min(y, freeArea.y() + freeArea.height() - frame.height()), freeArea.y());
    }
    return {x, y};
}

namespace {

// The frame of the last shown window with a title bar: every titled screen
// has the same one, so it stands for a window not shown yet.
QMargins seenFrame;
bool frameSeen = false;

bool HasBorder(const QWidget* window) { return !(window->windowFlags() & Qt::FramelessWindowHint); }

// The frame a window is fitted for. One not known yet is taken for a usual
// title bar, so that a window too tall for its display is shrunk before it
// is first shown; a window shown without one (no window manager) has none.
QMargins FrameToFit(const QWidget* window, const QMargins& frame, bool known) {
    if (known) return frame;
    if (window->windowHandle() && window->windowHandle()->isExposed()) return {};
    return {4, 30, 4, 4};
}

// The frame is known only once the window manager has put one around a
// shown window; then the window is centred again, unless it moved meanwhile.
class CentreAgain final : public QObject {
public:
    CentreAgain(QWidget* window, QPoint placed) : QObject(window), window_(window), placed_(placed) {
        setObjectName(QStringLiteral("centreAgain"));
        window->installEventFilter(this);
        QTimer::singleShot(5000, this, [this] { deleteLater(); });  // the frame never came
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || (event->type() != QEvent::Move && event->type() != QEvent::Resize &&
                                   event->type() != QEvent::Show && event->type() != QEvent::Expose))
            return false;
        bool known = false;
        FrameMargins(window_, &known);
        if (!known && event->type() == QEvent::Expose && window_->isVisible() && window_->pos() == placed_) {
            // Shown without a frame so far: fitted and centred for none, the
            // frame may still come.
            CentreOnDisplay(window_);
            placed_ = window_->pos();
            return false;
        }
        if (!known || !window_->isVisible()) return false;
        window_->removeEventFilter(this);
        if (window_->pos() == placed_) CentreOnDisplay(window_);
        deleteLater();
        return false;
    }

private:
    QWidget* window_;
    QPoint placed_;
};

// While a titled window is open it follows the free area of its display: a
// panel that comes or goes, or a move to another display, fits it again and
// keeps its frame on the display.
class FollowFreeArea final : public QObject {
public:
    explicit FollowFreeArea(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("followFreeArea"));
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Show || !window_->windowHandle()) return false;
        if (watching_) {
            Refit();  // shown again: the free area may have changed while it was hidden
        } else {
            watching_ = true;
            connect(window_->windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) { Watch(s, true); });
            Watch(window_->windowHandle()->screen(), false);
        }
        return false;
    }

private:
    void Watch(QScreen* screen, bool refit) {
        disconnect(freeAreaChanged_);
        if (screen) freeAreaChanged_ = connect(screen, &QScreen::availableGeometryChanged, this, [this] { Refit(); });
        if (refit) Refit();
    }
    void Refit() {
        if (!window_->isVisible() || !window_->screen()) return;
        bool known = false;
        const QMargins frame = FrameMargins(window_, &known);
        FitToDisplay(window_, FrameToFit(window_, frame, known));
        const QRect free = window_->screen()->availableGeometry();
        const QSize outer = window_->size().grownBy(frame);
        const QPoint at = window_->pos();
        const QPoint inside(std::clamp(at.x(), free.left(), std::max(free.left(), free.x() + free.width() - outer.width())),
                            std::clamp(at.y(), free.top(), std::max(free.top(), free.y() + free.height() - outer.height())));
        if (inside != at) window_->move(inside);
    }

    QWidget* window_;
    bool watching_ = false;
    QMetaObject::Connection freeAreaChanged_;
};

}  // namespace

QMargins FrameMargins(const QWidget* window, bool* known) {
    if (known) *known = true;
    if (!HasBorder(window)) return {};
    if (window->isVisible() && window->windowHandle()) {
        const QMargins own = window->windowHandle()->frameMargins();
        if (!own.isNull()) {
            seenFrame = own;
            frameSeen = true;
            return own;
        }
    }
    if (known) *known = frameSeen;
    return seenFrame;
}

void CentreOnDisplay(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    bool known = false;
    const QMargins frame = FrameMargins(window, &known);
    // A titled screen larger than the free area shrinks to fit it; the
    // splash, the notice and the closing screen keep their size.
    if (HasBorder(window)) FitToDisplay(window, FrameToFit(window, frame, known));
    const QSize client = window->frameGeometry().size().isValid() ? window->size() : window->sizeHint();
    const QPoint at = CentredFramePosition(screen->geometry(), screen->availableGeometry(), client.grownBy(frame));
    window->move(at);  // the frame's top-left corner
    if (!known && !window->findChild<QObject*>(QStringLiteral("centreAgain"), Qt::FindDirectChildrenOnly))
        new CentreAgain(window, at);
    if (HasBorder(window) && !window->findChild<QObject*>(QStringLiteral("followFreeArea"), Qt::FindDirectChildrenOnly))
        new FollowFreeArea(window);
}

namespace {
// The holder remembers its file, to load it again for another pixel ratio.
constexpr char kHolderFile[] = "pictureFile";

void LoadHolderPicture(QLabel* holder, qreal ratio) {
    const QPixmap picture(ReadPixmap(ProgramFile(holder->property(kHolderFile).toString()), ratio));
    if (!picture.isNull()) {
        holder->setPixmap(picture);
        holder->resize(picture.deviceIndependentSize().toSize());
    } else {
        holder->resize(0, 0);
    }
}
}  // namespace

QLabel* LoadPictureHolder(QWidget* screen, const QString& relativeFile) {
    auto* holder = new QLabel(screen);
    holder->setObjectName(QStringLiteral("Pic1"));
    holder->setFrameShape(QFrame::NoFrame);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->setProperty(kHolderFile, relativeFile);
    LoadHolderPicture(holder, screen->devicePixelRatioF());
    holder->hide();
    return holder;
}

namespace {
// The picture repeated over an area of sw x sh units from its top-left corner.
QPixmap Tiles(const QPixmap& picture, int sw, int sh) {
    const QSize units = picture.deviceIndependentSize().toSize();
    const int pw = units.width();
    const int ph = units.height();
    const int across = sw / pw + 1;
    const int down = sh / ph + 1;
    const qreal ratio = picture.devicePixelRatio();
    QPixmap tiles(QSize(across * pw, down * ph) * ratio);
    tiles.setDevicePixelRatio(ratio);
    tiles.fill(Qt::transparent);
    QPainter p(&tiles);
    for (int i = 0; i <= sw / pw; ++i)
        for (int j = 0; j <= sh / ph; ++j) p.drawPixmap(i * pw, j * ph, picture);
    return tiles;
}

class TileKeeper final : public QObject {
public:
    TileKeeper(QWidget* area, QLabel* holder, QSize tiled, QPixmap tiles)
        : QObject(area), area_(area), holder_(holder), tiled_(tiled), tiles_(std::move(tiles)),
          scale_(PictureScale(tiles_.devicePixelRatio())) {
        setObjectName(QStringLiteral("tileKeeper"));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == area_ && event->type() == QEvent::Paint) {
            RetileForScreen();
            QPainter p(area_);
            p.setClipRegion(static_cast<QPaintEvent*>(event)->region());
            p.drawPixmap(0, 0, tiles_);
        }
        return false;
    }

private:
    // On a screen of another pixel ratio: the picture in its pixels, tiled
    // over the same area as at load.
    void RetileForScreen() {
        const qreal ratio = area_->devicePixelRatioF();
        if (PictureScale(ratio) == scale_) return;
        scale_ = PictureScale(ratio);  // tried once per change
        if (!holder_ || holder_->property(kHolderFile).isNull()) return;
        const QSize units = holder_->size();
        LoadHolderPicture(holder_, ratio);
        const QPixmap picture = holder_->pixmap();
        if (picture.isNull() || holder_->size() != units) return;
        tiles_ = Tiles(picture, tiled_.width(), tiled_.height());
    }

    QWidget* area_;
    QPointer<QLabel> holder_;
    QSize tiled_;  // the area's size at load, in units
    QPixmap tiles_;
    int scale_;
};
}  // namespace

void TileBackground(QWidget* screen, QLabel* holder) {
    if (!screen || !holder) return;
    const QPixmap picture = holder->pixmap();
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return;  // plain colour stays

    // The inner drawing area: below the menu bar of a main window.
    QWidget* area = screen;
    if (auto* main = qobject_cast<QMainWindow*>(screen)) {
        if (main->layout()) main->layout()->activate();
        if (main->centralWidget()) area = main->centralWidget();
    }
    QPixmap tiles = Tiles(picture, area->width(), area->height());
    // Kept as the background: painted under the area's own drawing at every
    // repaint, so the tiles stay when the window is covered and uncovered.
    delete area->findChild<QObject*>(QStringLiteral("tileKeeper"), Qt::FindDirectChildrenOnly);
    area->installEventFilter(new TileKeeper(area, holder, area->size(), std::move(tiles)));
    area->update();
}

QPixmap StartButtonPicture(int scale) {
    const int w = pictures::kStartButton.width;
    const int h = pictures::kStartButton.height;
    QPixmap pixmap(w * scale, h * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);  // outside the disc, for a screen that shows it unclipped
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(0, 0, w, h);

    // Gold rim.
    QLinearGradient rim(0, 0, 0, h);
    rim.setColorAt(0.0, QColor(255, 236, 170));
    rim.setColorAt(0.5, QColor(230, 160, 40));
    rim.setColorAt(1.0, QColor(140, 80, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(disc);

    // Glowing orange face, lit from the upper left.
    const QRectF face = disc.adjusted(3.5, 3.5, -3.5, -3.5);
    QRadialGradient glow(face.center() + QPointF(-7, -9), face.width() * 0.75);
    glow.setColorAt(0.0, QColor(255, 200, 90));
    glow.setColorAt(0.45, QColor(255, 128, 0));
    glow.setColorAt(0.85, QColor(205, 60, 0));
    glow.setColorAt(1.0, QColor(150, 35, 0));
    p.setBrush(glow);
    p.drawEllipse(face);

    // Glass highlight on the upper half, fading out towards its rim.
    const QRectF glossBox(face.left() + 7, face.top() + 2, face.width() - 14, face.height() * 0.44);
    QRadialGradient shine(QPointF(glossBox.center().x(), glossBox.top() + glossBox.height() * 0.3),
                          glossBox.width() * 0.55);
    shine.setColorAt(0.0, QColor(255, 255, 255, 150));
    shine.setColorAt(0.6, QColor(255, 255, 255, 60));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(glossBox);

    // Lettering with a soft shadow.
    QFont font = QFont(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    const QString label = QStringLiteral("开始");
    p.setPen(QColor(90, 20, 0, 190));
    p.drawText(face.translated(1, 1.5), Qt::AlignCenter, label);
    p.setPen(QColor(255, 252, 240));
    p.drawText(face, Qt::AlignCenter, label);
    return pixmap;
}

namespace {

// A fat arrow pointing up inside a box of size s, centred on the origin.
QPainterPath UpArrow(double s) {
    QPainterPath path;
    const double head = s * 0.48;
    const double shaft = s * 0.20;
    path.moveTo(0, -s / 2);
    path.lineTo(head, -s / 2 + head);
    path.lineTo(shaft, -s / 2 + head);
    path.lineTo(shaft, s / 2);
    path.lineTo(-shaft, s / 2);
    path.lineTo(-shaft, -s / 2 + head);
    path.lineTo(-head, -s / 2 + head);
    path.closeSubpath();
    return path;
}

// A ring turning clockwise with its arrow head, centred on the origin.
QPainterPath RotateArrow(double s) {
    const double radius = s * 0.30;
    const double thickness = s * 0.15;
    const double start = 135.0;  // degrees, counter-clockwise from 3 o'clock
    const double sweep = -255.0; // clockwise on the screen
    QPainterPath arc;
    const QRectF box(-radius, -radius, 2 * radius, 2 * radius);
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, sweep);
    QPainterPathStroker stroker;
    stroker.setWidth(thickness);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath ring = stroker.createStroke(arc);

    // The head sits at the clockwise end and points along the turn.
    const double end = qDegreesToRadians(start + sweep);
    const QPointF at(radius * std::cos(end), -radius * std::sin(end));
    const QPointF outward(std::cos(end), -std::sin(end));
    const QPointF ahead(std::sin(end), std::cos(end));  // clockwise tangent on the screen
    const double half = s * 0.19;
    QPainterPath head;
    head.moveTo(at + outward * half);
    head.lineTo(at + ahead * (s * 0.24));
    head.lineTo(at - outward * half);
    head.closeSubpath();
    return ring.united(head).simplified();
}

}  // namespace

QPixmap PlacementButtonPicture(PlacementPicture which, int width, int height, int scale) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    QPixmap pixmap(width * scale, height * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    const double s = std::min(width, height) * 0.78;
    QPainterPath shape;
    if (which == PlacementPicture::Rotate) {
        shape = RotateArrow(s);
    } else {
        shape = UpArrow(s);
        QTransform turn;
        if (which == PlacementPicture::Right) turn.rotate(90);
        else if (which == PlacementPicture::Down) turn.rotate(180);
        else if (which == PlacementPicture::Left) turn.rotate(270);
        shape = turn.map(shape);
    }
    p.translate(width / 2.0, height / 2.0);

    // Shadow, body with a sky-blue gradient, and a crisp navy outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 40, 80, 60));
    p.drawPath(shape.translated(std::max(1.0, s * 0.04), std::max(1.0, s * 0.05)));
    QLinearGradient body(0, -s / 2, 0, s / 2);
    const bool rotate = which == PlacementPicture::Rotate;
    body.setColorAt(0.0, rotate ? QColor(255, 196, 90) : QColor(120, 196, 255));
    body.setColorAt(1.0, rotate ? QColor(230, 100, 0) : QColor(20, 90, 190));
    p.setBrush(body);
    p.setPen(QPen(rotate ? QColor(130, 50, 0) : QColor(12, 42, 100), std::max(1.0, s * 0.05), Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    return pixmap;
}

QIcon PlacementButtonIcon(PlacementPicture which, int width, int height) {
    QIcon icon;
    for (int scale : {1, 2}) icon.addPixmap(PlacementButtonPicture(which, width, height, scale));
    return icon;
}

}  // namespace kestrova::gui

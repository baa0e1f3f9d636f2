/*
 * Filters a window's events and calls reload when the window's picture scale changes. The watcher
 * is a child of the window, which therefore owns it and deletes it.
 */
#include "PictureScaleWatch.h"

#include "PictureFile.h"

#include <QEvent>

namespace kestrova::gui {

namespace {
class ScaleWatch final : public QObject {
public:
    ScaleWatch(QWidget* window, std::function<void(qreal)> reload)
        : QObject(window), window_(window), reload_(std::move(reload)),
          scale_(PictureScale(window->devicePixelRatioF())) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ &&
            (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show ||
             event->type() == QEvent::UpdateRequest)) {
            const qreal ratio = window_->devicePixelRatioF();
            // Scales are compared, not ratios: going from 1.25 to 1.5 stays at 2 and reloads
            // nothing. The new scale is stored before reload runs, so events raised by it do not
            // start another.
            if (PictureScale(ratio) != scale_) {
                scale_ = PictureScale(ratio);
                reload_(ratio);
                window_->update();
            }
        }
        // False lets the window still receive the event.
        return false;
    }

private:
    QWidget* window_;
    std::function<void(qreal)> reload_;
    int scale_;
};
}  // namespace

void WatchPictureScale(QWidget* window, std::function<void(qreal devicePixelRatio)> reload) {
    if (window) new ScaleWatch(window, std::move(reload));
}

}  // namespace kestrova::gui

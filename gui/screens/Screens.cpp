/*
 * Tracks at most one window per screen id, made by its registered factory on first opening. A
 * close passes through CloseWatcher, which drops the map entry once the screen accepts, while Qt
 * deletes the window later. A factory has to be registered before its screen can open.
 */
#include "Screens.h"

#include "platform/Services.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace kestrova::gui {

namespace {
// Lets the screen run its own closeEvent, then forgets it at once when it
// accepted, so a screen reopened before the deferred delete starts afresh.
class CloseWatcher final : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::Close) return false;
        // Taken off first, or the nested sendEvent would come back to this filter without end.
        obj->removeEventFilter(this);
        QCoreApplication::sendEvent(obj, e);
        if (e->isAccepted()) {
            Screens::Instance().Forget(static_cast<QWidget*>(obj));
        } else {
            obj->installEventFilter(this);
        }
        // The screen has already had the event, so it must not be delivered a second time.
        return true;
    }
};

CloseWatcher& Watcher() {
    static CloseWatcher watcher;
    return watcher;
}
}  // namespace

Screens& Screens::Instance() {
    static Screens screens;
    return screens;
}

void Screens::Register(ScreenId id, Factory factory) { factories_[id] = std::move(factory); }

QWidget* Screens::Find(ScreenId id) const {
    auto it = open_.find(id);
    return it == open_.end() ? nullptr : it->second.data();
}

bool Screens::IsShown(ScreenId id) const {
    QWidget* w = Find(id);
    return w && w->isVisible();
}

QWidget* Screens::OpenOrShow(ScreenId id) {
    QWidget* w = Find(id);
    if (!w) {
        auto f = factories_.find(id);
        if (f == factories_.end() || !f->second) return nullptr;
        w = f->second();
        if (!w) return nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->installEventFilter(&Watcher());
        open_[id] = w;
    }
    if (w->isVisible()) {
        w->raise();
        w->activateWindow();
    } else {
        w->show();
    }
    return w;
}

void Screens::Hide(ScreenId id) {
    if (QWidget* w = Find(id)) w->hide();
}

void Screens::Close(ScreenId id) {
    if (QWidget* w = Find(id)) w->close();  // deleted later by WA_DeleteOnClose
}

void Screens::Forget(QWidget* w) {
    // Searched by pointer, as the close filter knows only the widget and not its id.
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->second.data() == w) {
            open_.erase(it);
            return;
        }
    }
}

void Screens::EndProgram() {
    if (platform::ProgramExit* e = platform::Platform().exit) e->EndProgram();
}

void Screens::DestroyAll() {
    // Emptied before the deletes, so a destructor that calls back finds every screen closed and
    // cannot disturb the loop.
    auto open = std::move(open_);
    open_.clear();
    for (auto& [id, w] : open) delete w.data();
}

}  // namespace kestrova::gui

#pragma once
// The screen set and the four operations on a screen: open-or-show, hide,
// close and end program. Every screen is a top-level window created on first
// opening; close destroys it with all its state.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

namespace kestrova::gui {

enum class ScreenId {
    frmFirst, frmBegin, frm77, form5, Form6,
    frmHelp, frmH77, frmH99f5, frmH99net, frmNoStart, frmEnd
};

class Screens {
public:
    using Factory = std::function<QWidget*()>;

    static Screens& Instance();

    // Tells how to create a screen; the widget's constructor opens it.
    void Register(ScreenId id, Factory factory);

    // Closed: create and show. Hidden: show again, state as it was. Shown: raise.
    QWidget* OpenOrShow(ScreenId id);
    void Hide(ScreenId id);
    // Runs the screen's closeEvent, then destroys it.
    void Close(ScreenId id);
    // Stop at once, through the platform's exit seam.
    void EndProgram();

    QWidget* Find(ScreenId id) const;  // null while closed
    bool IsOpen(ScreenId id) const { return Find(id) != nullptr; }
    bool IsShown(ScreenId id) const;

    // Drops a screen that has accepted its close; it is deleted later.
    void Forget(QWidget* screen);

    // Destroys every open screen without their closeEvent (tests, shutdown).
    void DestroyAll();

    // Process-wide start-up flags, false at start and never reset in a run.
    bool startMusicStarted = false;
    bool menuHandedOver = false;

private:
    std::map<ScreenId, Factory> factories_;
    std::map<ScreenId, QPointer<QWidget>> open_;
};

}  // namespace kestrova::gui

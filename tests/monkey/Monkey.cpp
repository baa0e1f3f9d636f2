/*
 * Plays the program with random clicks, keys, menu items, timer ticks and window closings drawn
 * from a seed, and checks after every event that the screens still make sense. Run starts the
 * program, then repeats Step, Settle and CheckInvariants until the steps are used up or a problem
 * is found. The constructor puts its own random source, dialogs, exit, music and cues into
 * Platform(), so boxes are answered without opening and an exit request only sets a flag. Settle
 * stops the screens' timers and remembers them in armed_, and TickTimer fires them one at a time.
 * The current event's text and the caught messages are file-level state, shared by all Monkey
 * objects.
 */
#include "Monkey.h"

#include "app/App.h"
#include "gui/widgets/CellLabel.h"
#include "gui/screens/FrmEnd.h"
#include "gui/screens/FrmFirst.h"
#include "gui/screens/FrmNoStart.h"
#include "gui/screens/Screens.h"
#include "gui/widgets/Sound.h"

#include "gui/widgets/MarkColours.h"

#include "platform/FluidSynthMusic.h"
#include "game/ClockSeededRandom.h"
#include "game/RandomSource.h"
#include "tests/doubles/FakeServices.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

namespace kestrova::gui {

using namespace kestrova::app;
using namespace kestrova::platform;

namespace {

// A fixed buffer, so that the text can be read at any moment without touching a Monkey object.
// Longer text is cut to 599 bytes.
char currentEvent[600];
// Grows through NoteMessage and is emptied only when Run begins; a single entry makes the next
// check fail.
QStringList caughtMessages;

struct ScreenName {
    ScreenId id;
    const char* name;
    bool main;  // one main screen (or the closing screen) is visible at any time
};

// PickScreen builds its list in this order and draws an index into it, so moving rows changes what
// a given seed plays. frmNoStart is the one row that may show beside a main screen.
const ScreenName kScreens[] = {
    {ScreenId::frmFirst, "frmFirst", true},   {ScreenId::frmBegin, "frmBegin", true},
    {ScreenId::frm77, "frm77", true},         {ScreenId::form5, "form5", true},
    {ScreenId::Form6, "Form6", true},         {ScreenId::frmHelp, "frmHelp", true},
    {ScreenId::frmH77, "frmH77", true},       {ScreenId::frmH99f5, "frmH99f5", true},
    {ScreenId::frmH99net, "frmH99net", true}, {ScreenId::frmNoStart, "frmNoStart", false},
    {ScreenId::frmEnd, "frmEnd", true},
};

QString Describe(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
    return name;
}

QString ScreenOf(const QWidget* w) { return Describe(w->window()); }

// The score labels as each game writes them: computer's or own count first.
struct ScoreForm {
    ScreenId screen;
    const char* label;
    QRegularExpression form;
};

// Built once, because the patterns are used after every event. The frm77 label may be empty or
// read like "3  :  7". The other two accept either the opening text, with two spaces after the
// wide colon, or two captured counts with three spaces on both sides. Leading zeros such as "07"
// do not match.
const std::vector<ScoreForm>& ScoreForms() {
    static const std::vector<ScoreForm> forms = {
        {ScreenId::frm77, "score", QRegularExpression(QStringLiteral("^(?:(0|[1-9][0-9]*)  :  (0|[1-9][0-9]*))?$"))},
        {ScreenId::form5, "Label6",
         QRegularExpression(QStringLiteral("^(?:0   ：  0|(0|[1-9][0-9]*)   ：   (0|[1-9][0-9]*))$"))},
        {ScreenId::Form6, "Label6",
         QRegularExpression(QStringLiteral("^(?:0   ：  0|(0|[1-9][0-9]*)   ：   (0|[1-9][0-9]*))$"))},
    };
    return forms;
}

std::set<QRgb> AllowedColours(ScreenId id) {
    std::set<QRgb> colours;
    for (CellMark m : {CellMark::Unmarked, CellMark::Intact, CellMark::StruckHead, CellMark::StruckBody,
                       CellMark::Missed, CellMark::Revealed})
        colours.insert((id == ScreenId::frm77 ? MarkColour(MarkPalette::OneAircraft, m) : MarkColour(MarkPalette::TwoAircraft, m)).rgb());
    return colours;
}

// Every timer of the open screens with its screen: those they own as
// children, and the shell screens' own timer members.
std::vector<std::pair<QTimer*, QWidget*>> ScreenTimers() {
    // findChildren sees only timers that have the screen as an ancestor, so the timers of the
    // three shell screens are added by hand. A new screen that holds its timer as a plain member
    // needs a line here too, or its timer would run on real time.
    std::vector<std::pair<QTimer*, QWidget*>> timers;
    Screens& screens = Screens::Instance();
    for (const ScreenName& s : kScreens) {
        QWidget* w = screens.Find(s.id);
        if (!w) continue;
        for (QTimer* t : w->findChildren<QTimer*>()) timers.emplace_back(t, w);
        if (auto* splash = qobject_cast<FrmFirst*>(w)) timers.emplace_back(&splash->Timer1(), w);
        if (auto* notice = qobject_cast<FrmNoStart*>(w)) timers.emplace_back(&notice->Timer1(), w);
        if (auto* end = qobject_cast<FrmEnd*>(w)) {
            timers.emplace_back(&end->Timer1(), w);
            timers.emplace_back(&end->Timer2(), w);
        }
    }
    return timers;
}

template <typename T>
std::vector<T*> Visible(QWidget* screen) {
    std::vector<T*> found;
    // isVisibleTo leaves out a widget hidden by itself or by a parent below the screen, and does
    // not depend on the screen itself being shown.
    for (T* w : screen->findChildren<T*>())
        if (w->isVisibleTo(screen) && w->isEnabled()) found.push_back(w);
    return found;
}

// Hands the cues to the player that also plays the music.
class ForwardCues final : public CuePlayer {
public:
    explicit ForwardCues(FluidSynthMusic& player) : player_(player) {}
    void Play(const QString& file) override { player_.Play(file); }

private:
    // Only a reference: the player has to outlive this object.
    FluidSynthMusic& player_;
};

}  // namespace

class Monkey::MonkeyDialogs final : public Dialogs {
public:
    explicit MonkeyDialogs(Monkey& monkey) : monkey_(monkey) {}
    Answer Show(QWidget*, const QString& text, bool withCancel) override {
        // A box without Cancel is answered OK without calling Chance.
        const Answer a = withCancel && monkey_.Chance(15) ? Answer::Cancel : Answer::Ok;
        // Both texts go in with one arg call, so a percent sign in the box text is not taken for a
        // place marker. Run adds these entries to the event's description.
        answers << QStringLiteral("[box \"%1\" -> %2]").arg(text, a == Answer::Ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
        return a;
    }
    QStringList answers;

private:
    Monkey& monkey_;
};

// Ending the program for real would end the test process, so the request is only noted; Run sees
// it after Settle and starts the program afresh.
class Monkey::MonkeyExit final : public ProgramExit {
public:
    void EndProgram() override { requested = true; }
    bool requested = false;
};

// dialogs_ is handed *this while the members are still being set up; it only stores the reference.
// Tracing depends on the environment variable being set at all, even to an empty value.
Monkey::Monkey(std::uint64_t seed, bool realSound)
    : rng_(seed), dialogs_(std::make_unique<MonkeyDialogs>(*this)), exit_(std::make_unique<MonkeyExit>()),
      seed_(seed), trace_(std::getenv("KESTROVA_MONKEY_TRACE") != nullptr) {
    random_ = std::make_unique<ClockSeededRandom>([this] { return seed_ * 0x9E3779B97F4A7C15ULL + ++clock_; });
    if (realSound) {
        // One player for the music and the cues, as in the game.
        auto sound = std::make_unique<FluidSynthMusic>();
        cues_ = std::make_unique<ForwardCues>(*sound);
        // Moving the unique_ptr leaves the player at its address, so the reference taken by
        // ForwardCues stays valid.
        music_ = std::move(sound);
    } else {
        music_ = std::make_unique<FakeMusic>();
        cues_ = std::make_unique<FakeCues>();
    }
    // Platform() holds plain pointers to objects this Monkey owns; they are set before any screen
    // is opened.
    Services& s = Platform();
    s.random = random_.get();
    s.dialogs = dialogs_.get();
    s.exit = exit_.get();
    s.music = music_.get();
    s.cues = cues_.get();
    RegisterScreens();
}

// The order matters: the screens go first, including deletions still queued, while the services
// they may use are alive. Then the pointers in Platform() are cleared, before the members they
// point to are destroyed.
Monkey::~Monkey() {
    Screens::Instance().DestroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Platform() = Services{};
}

const char* Monkey::CurrentEvent() { return currentEvent; }

void Monkey::NoteMessage(const QString& message) { caughtMessages << message; }

// Gives 0 to n-1. For n of 0 it returns 0 without drawing, which avoids a division by zero.
std::uint64_t Monkey::Below(std::uint64_t n) { return n == 0 ? 0 : rng_() % n; }

// Called before the event is carried out, so that CurrentEvent already names the event if it never
// returns.
void Monkey::Announce(const QString& what) {
    std::snprintf(currentEvent, sizeof currentEvent, "seed %llu, event %ld: %s",
                  static_cast<unsigned long long>(seed_), event_, what.toUtf8().constData());
}

// A restart inside the same process: what a new process would begin with has to be put back by
// hand, here the flags in Screens, the sound switch and the exit request. event_ is left alone, so
// numbering goes on across restarts.
void Monkey::StartProgram() {
    Screens& s = Screens::Instance();
    s.DestroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    armed_.clear();
    s.startMusicStarted = false;
    s.menuHandedOver = false;
    SetSoundOff(false);
    exit_->requested = false;
    ++runs_;
    s.OpenOrShow(ScreenId::frmFirst);
    Settle();
}

// Lets the program finish what the event started, then holds every timer it
// started still: only the monkey's own ticks move time on.
void Monkey::Settle() {
    // Several rounds, because handling one event can post another or queue a deletion. Deferred
    // deletions are sent explicitly, as processEvents alone does not carry them out when no event
    // loop is running.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Entries whose timer or screen has gone are dropped before the list is used again, so
    // TickTimer can rely on both pointers.
    armed_.erase(std::remove_if(armed_.begin(), armed_.end(), [](const Armed& a) { return !a.timer || !a.screen; }),
                 armed_.end());
    // A running timer is stopped and becomes armed; one that is armed already is stopped again but
    // not added twice.
    for (const auto& [timer, screen] : ScreenTimers()) {
        if (!timer->isActive()) continue;
        timer->stop();
        // The copy t is there because a structured binding cannot be captured by name before
        // C++20.
        if (std::none_of(armed_.begin(), armed_.end(), [t = timer](const Armed& a) { return a.timer == t; }))
            armed_.push_back({timer, screen});
    }
}

QWidget* Monkey::PickScreen() {
    std::vector<QWidget*> shown;
    for (const ScreenName& s : kScreens)
        if (Screens::Instance().IsShown(s.id)) shown.push_back(Screens::Instance().Find(s.id));
    return shown.empty() ? nullptr : shown[Below(shown.size())];
}

QString Monkey::ClickSomething(QWidget* screen) {
    std::vector<QWidget*> pool;
    const int kind = static_cast<int>(Below(10));
    // Out of ten draws, 0 to 4 aim at buttons, 5 to 8 at grid cells and 9 at anything. A screen
    // without the chosen sort falls back to the whole screen and all its usable widgets.
    if (kind < 5) {
        for (auto* b : Visible<QAbstractButton>(screen)) pool.push_back(b);
    } else if (kind < 9) {
        for (auto* c : Visible<CellLabel>(screen)) pool.push_back(c);
    }
    if (pool.empty()) {
        pool.push_back(screen);
        for (auto* w : Visible<QWidget>(screen)) pool.push_back(w);
    }
    QWidget* target = pool[Below(pool.size())];
    // A widget 120 wide gives 0 to 119; one with no width gives 0.
    const QPoint at(static_cast<int>(Below(std::max(1, target->width()))),
                    static_cast<int>(Below(std::max(1, target->height()))));
    // 0 to 13 is a left click, 14 to 16 a right click and 17 to 19 a left double click.
    const int how = static_cast<int>(Below(20));
    const Qt::MouseButton button = how < 14 ? Qt::LeftButton : how < 17 ? Qt::RightButton : Qt::LeftButton;
    const bool twice = how >= 17;
    const QString what = QStringLiteral("%1 click on %2/%3 at (%4, %5)")
                             .arg(twice ? QStringLiteral("double") : button == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right"),
                                  ScreenOf(target), Describe(target))
                             .arg(at.x())
                             .arg(at.y());
    Announce(what);
    // The press may delete the widget, for example by closing its screen, so each later mouse
    // event is sent only while it still exists.
    QPointer<QWidget> alive(target);
    QTest::mousePress(target, button, {}, at);
    if (alive) QTest::mouseRelease(target, button, {}, at);
    if (twice && alive) QTest::mouseDClick(target, button, {}, at);
    return what;
}

QString Monkey::TypeSomething(QWidget* screen) {
    std::vector<QWidget*> boxes;
    for (auto* e : Visible<QLineEdit>(screen))
        if (e->objectName() != QLatin1String("Text1")) boxes.push_back(e);  // the peer's address stays on loopback
    for (auto* e : Visible<QTextEdit>(screen)) boxes.push_back(e);
    for (auto* e : Visible<QPlainTextEdit>(screen)) boxes.push_back(e);
    if (boxes.empty()) return ClickSomething(screen);
    QWidget* box = boxes[Below(boxes.size())];
    // Among the samples are a number too large for a 32-bit int, text that looks like arg markers
    // and markup, a tab, and a long line without spaces.
    static const char* const kTexts[] = {"1", "hello", "你好，飞机", " ", "2345678901", "\t", "%1%2&<b>",
                                         "很长的一句话很长的一句话很长的一句话很长的一句话很长的一句话很长的一句话"};
    const int kind = static_cast<int>(Below(10));
    QPointer<QWidget> alive(box);
    box->setFocus();
    if (kind < 6) {
        const QString text = QString::fromUtf8(kTexts[Below(std::size(kTexts))]);
        // All the texts go in with one arg call; chained calls would fill the %1 and %2 inside one
        // of the samples.
        const QString what = QStringLiteral("type \"%1\" into %2/%3").arg(text, ScreenOf(box), Describe(box));
        Announce(what);
        // Any character may make the program delete the box, so this is asked again before each
        // one.
        for (const QChar c : text) {
            if (!alive) break;
            if (c.unicode() < 0x80) {
                QTest::keyClick(box, c.toLatin1());
            } else {  // beyond what QTest types: the key events an input method would send
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &press);
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                if (alive) QApplication::sendEvent(box, &release);
            }
        }
        return what;
    }
    static const Qt::Key kKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_Delete,
                                    Qt::Key_Tab, Qt::Key_Escape, Qt::Key_V, Qt::Key_A};
    const Qt::Key key = kKeys[Below(std::size(kKeys))];
    const Qt::KeyboardModifiers mods = (key == Qt::Key_V || key == Qt::Key_A) ? Qt::ControlModifier : Qt::NoModifier;
    // The clipboard is filled before Ctrl+V, so what gets pasted depends on the seed and not on
    // what the desktop held before.
    if (key == Qt::Key_V)
        QGuiApplication::clipboard()->setText(QString::fromUtf8(kTexts[Below(std::size(kTexts))]));
    const QString what = QStringLiteral("key %1%2 in %3/%4")
                             .arg(mods ? QStringLiteral("Ctrl+") : QString(), QKeySequence(key).toString(),
                                  ScreenOf(box), Describe(box));
    Announce(what);
    QTest::keyClick(box, key, mods);
    return what;
}

QString Monkey::KeyOnButton(QWidget* screen) {
    auto buttons = Visible<QAbstractButton>(screen);
    // A screen without a usable button, menu item, text box or armed timer turns the step into a
    // click, so the step still does something.
    if (buttons.empty()) return ClickSomething(screen);
    QAbstractButton* b = buttons[Below(buttons.size())];
    static const Qt::Key kKeys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab};
    const Qt::Key key = kKeys[Below(std::size(kKeys))];
    const QString what = QStringLiteral("key %1 on %2/%3").arg(QKeySequence(key).toString(), ScreenOf(b), Describe(b));
    Announce(what);
    b->setFocus();
    QTest::keyClick(b, key);
    return what;
}

QString Monkey::TriggerMenuItem(QWidget* screen) {
    auto* bar = screen->findChild<QMenuBar*>();
    if (!bar) return ClickSomething(screen);
    std::vector<QAction*> items;
    std::vector<QMenu*> menus;
    for (QAction* a : bar->actions())
        if (a->menu()) menus.push_back(a->menu());
        else if (a->isVisible() && a->isEnabled()) items.push_back(a);
    // Submenus are appended while the loop runs, so it goes by index and reads the size anew each
    // time; a range-for over menus would be left with invalid iterators.
    for (std::size_t i = 0; i < menus.size(); ++i)
        for (QAction* a : menus[i]->actions()) {
            if (a->menu()) menus.push_back(a->menu());
            else if (!a->isSeparator() && a->isVisible() && a->isEnabled()) items.push_back(a);
        }
    if (items.empty()) return ClickSomething(screen);
    QAction* a = items[Below(items.size())];
    const QString what = QStringLiteral("menu item %1 \"%2\" on %3").arg(a->objectName(), a->text(), Describe(screen));
    Announce(what);
    // Triggered directly, without opening the menu, so no popup is left on the screen.
    a->trigger();
    return what;
}

QString Monkey::TickTimer(QWidget* screen) {
    if (armed_.empty()) return ClickSomething(screen);
    // Mostly a timer of the screen in front; now and then one of a screen behind it.
    std::vector<Armed> own;
    for (const Armed& a : armed_)
        if (a.screen == screen) own.push_back(a);
    // With no timer of its own screen to choose, Chance is not called and the draw goes over all
    // armed timers.
    const Armed picked = !own.empty() && Chance(80) ? own[Below(own.size())] : armed_[Below(armed_.size())];
    QPointer<QTimer> timer = picked.timer;
    QWidget* owner = picked.screen;
    QString what = QStringLiteral("tick of a %1 ms timer of %2").arg(timer->interval()).arg(Describe(owner));
    // A click that lands while the splash draws its fan, between two columns.
    QPointer<FrmFirst> splash = qobject_cast<FrmFirst*>(owner);
    QMetaObject::Connection clickDuring;
    if (splash && Chance(50)) {
        // A column from 0 to 485; if this tick does not draw that column, no click is posted.
        const int column = static_cast<int>(Below(486));
        what += QStringLiteral(", click on the splash after column %1").arg(column);
        clickDuring = QObject::connect(splash.data(), &FrmFirst::ColumnDrawn, splash.data(), [splash, column](int drawn) {
            if (drawn != column || !splash) return;
            // Posted and not sent, so the click waits until the splash next handles events, or
            // until Settle if it does not. The event queue takes ownership of both events.
            QCoreApplication::postEvent(splash, new QMouseEvent(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(splash, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10),
                                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        });
    }
    Announce(what);
    // Made active again first, so that the program sees a running timer in its handler and can
    // stop it. If it is still active afterwards it stays armed and Settle stops it again.
    timer->start();
    // timeout is a private signal that cannot be emitted from here, so it is invoked by name. The
    // direct connection runs the handlers before the call returns.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    // The click belongs to this tick only; left connected, it would come again at a later one.
    if (clickDuring) QObject::disconnect(clickDuring);
    // A timer the program stopped in its tick is not ticked again.
    if (timer && !timer->isActive())
        armed_.erase(std::find_if(armed_.begin(), armed_.end(), [&](const Armed& a) { return a.timer == timer; }));
    return what;
}

QString Monkey::CloseScreen(QWidget* screen) {
    const QString what = QStringLiteral("close box of %1").arg(Describe(screen));
    Announce(what);
    screen->close();
    return what;
}

QString Monkey::Step() {
    QWidget* screen = PickScreen();
    if (!screen) return QStringLiteral("nothing to do");
    // The splash, the notice and the closing screen move on by their timers only.
    const bool timed = std::any_of(armed_.begin(), armed_.end(), [screen](const Armed& a) { return a.screen == screen; });
    if (timed && Chance(60)) return TickTimer(screen);
    // Of 100 draws, 45 are clicks, 10 typing, 7 keys on a button, 18 menu items, 15 ticks and 5
    // closings. The order and number of draws decide what a seed plays, so changing them changes
    // every recorded run.
    const int kind = static_cast<int>(Below(100));
    if (kind < 45) return ClickSomething(screen);
    if (kind < 55) return TypeSomething(screen);
    if (kind < 62) return KeyOnButton(screen);
    if (kind < 80) return TriggerMenuItem(screen);
    if (kind < 95) return TickTimer(screen);
    return CloseScreen(screen);
}

// Returns the first problem found as text, or an empty string when there is none.
QString Monkey::CheckInvariants() const {
    if (!caughtMessages.isEmpty()) return QStringLiteral("Qt printed: ") + caughtMessages.join(QStringLiteral(" | "));
    Screens& screens = Screens::Instance();
    QStringList main;
    std::set<const QWidget*> known;
    for (const ScreenName& s : kScreens) {
        // Every existing screen is known here, main or not, so frmNoStart does not count as a
        // stray window below.
        if (QWidget* w = screens.Find(s.id)) known.insert(w);
        if (s.main && screens.IsShown(s.id)) main << QString::fromLatin1(s.name);
    }
    // None visible is as much a problem as two.
    if (main.size() != 1)
        return QStringLiteral("%1 main screens visible: [%2]").arg(main.size()).arg(main.join(QStringLiteral(", ")));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || known.count(top)) continue;
        const Qt::WindowType type = top->windowType();
        // Open menus and tooltips are windows of their own and are allowed.
        if (type == Qt::Popup || type == Qt::ToolTip) continue;
        return QStringLiteral("a window that is no screen is shown: %1").arg(Describe(top));
    }
    for (ScreenId id : {ScreenId::frm77, ScreenId::form5, ScreenId::Form6}) {
        QWidget* w = screens.Find(id);
        if (!w) continue;
        const std::set<QRgb> allowed = AllowedColours(id);
        for (CellLabel* cell : w->findChildren<CellLabel*>()) {
            if (!allowed.count(cell->Background().rgb()))
                return QStringLiteral("%1/%2 shows colour %3, no mark of this game")
                    .arg(Describe(w), Describe(cell), cell->Background().name());
        }
    }
    for (const ScoreForm& f : ScoreForms()) {
        QWidget* w = screens.Find(f.screen);
        if (!w) continue;
        auto* label = w->findChild<QLabel*>(QString::fromLatin1(f.label));
        if (!label) return QStringLiteral("%1 has no score label %2").arg(Describe(w), QString::fromLatin1(f.label));
        const QRegularExpressionMatch m = f.form.match(label->text());
        if (!m.hasMatch())
            return QStringLiteral("%1/%2 reads \"%3\"").arg(Describe(w), QString::fromLatin1(f.label), label->text());
        // The opening text and the empty label match without captures and are passed over. A count
        // of 10 is accepted, 11 is not.
        for (int i : {1, 2})
            if (m.hasCaptured(i) && m.captured(i).toInt() > 10)
                return QStringLiteral("%1/%2 counts past ten: \"%3\"").arg(Describe(w), QString::fromLatin1(f.label), label->text());
    }
    return {};
}

MonkeyResult Monkey::Run(long steps) {
    MonkeyResult result;
    caughtMessages.clear();
    // event_ is a member so that Announce can number the events; the start counts as event 0.
    // runs_ is not reset, so a second Run on the same Monkey adds to it.
    event_ = 0;
    Announce(QStringLiteral("start"));
    StartProgram();
    for (event_ = 1; event_ <= steps; ++event_) {
        dialogs_->answers.clear();
        QString what = Step();
        Settle();
        // Read after Settle, since a box may also be asked for by work the event had posted.
        if (!dialogs_->answers.isEmpty()) what += QLatin1Char(' ') + dialogs_->answers.join(QLatin1Char(' '));
        // The restart comes before the check, so the invariants are then judged on the newly
        // started program.
        if (exit_->requested) {
            what += QStringLiteral(" [the program ends; it starts again]");
            StartProgram();
        }
        // Printed before the check, so the trace includes the failing event.
        if (trace_) std::fprintf(stderr, "%ld %s\n", event_, what.toUtf8().constData());
        const QString problem = CheckInvariants();
        if (!problem.isEmpty()) {
            result.ok = false;
            result.failingEvent = event_;
            result.event = what;
            result.problem = problem;
            break;
        }
    }
    result.runs = runs_;
    return result;
}

}  // namespace kestrova::gui

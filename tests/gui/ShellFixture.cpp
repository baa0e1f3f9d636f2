/*
 * Drives the program's screens through short text steps and keeps one test from affecting the
 * next. SetUp resets the doubles, the sound switch and the flags of the shared Screens object,
 * then registers the screens, with probes in place of two games. Run looks up the step's screen,
 * acts on it as a player or a timer would, then stops the timers and carries out pending
 * deletions, so the next step starts from a settled state. TearDown destroys whatever is still
 * open.
 */
#include "ShellFixture.h"

#include "app/App.h"
#include "gui/screens/FrmEnd.h"
#include "gui/screens/FrmFirst.h"
#include "gui/screens/FrmNoStart.h"
#include "gui/widgets/Sound.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <sstream>
#include <stdexcept>

namespace kestrova::gui {

using namespace kestrova::app;
using namespace kestrova::platform;

namespace {
// Serves both directions, IdOf and NameOf. A screen missing here makes IdOf throw and NameOf give
// an empty string.
const std::map<std::string, ScreenId>& Names() {
    static const std::map<std::string, ScreenId> names = {
        {"frmFirst", ScreenId::frmFirst}, {"frmBegin", ScreenId::frmBegin},   {"frm77", ScreenId::frm77},
        {"form5", ScreenId::form5},       {"Form6", ScreenId::Form6},         {"frmHelp", ScreenId::frmHelp},
        {"frmH77", ScreenId::frmH77},     {"frmH99f5", ScreenId::frmH99f5},   {"frmH99net", ScreenId::frmH99net},
        {"frmNoStart", ScreenId::frmNoStart}, {"frmEnd", ScreenId::frmEnd},
    };
    return names;
}
}  // namespace

// The strings are object names, by which the steps find the controls; each game has its own, such
// as Command4 in frm77 and Command2 in form5.
ProbeGame::ProbeGame(ScreenId self, ScreenId help, const QString& name, const QString& backButton,
                     const QString& exitItem, const QString& helpItem)
    : GameScreen(self, help) {
    setObjectName(name);
    QMenu* game = menuBar()->addMenu(QStringLiteral("开始"));
    QAction* exit = game->addAction(QStringLiteral("退出"));
    exit->setObjectName(exitItem);
    connect(exit, &QAction::triggered, this, [this] { QuitProgram(); });
    QMenu* sound = menuBar()->addMenu(QStringLiteral("声音设置"));
    AddSoundItem(sound);
    QAction* helpAction = menuBar()->addMenu(QStringLiteral("帮助"))->addAction(QStringLiteral("游戏说明"));
    helpAction->setObjectName(helpItem);
    connect(helpAction, &QAction::triggered, this, [this] { ShowHelp(); });
    auto* back = new QPushButton(QStringLiteral("返回上一级"), this);
    back->setObjectName(backButton);
    connect(back, &QPushButton::clicked, this, [this] { HideToMenu(); });
    setCentralWidget(back);
    ApplySoundSwitch();
}

void ShellTest::SetUp() {
    fakes().Reset();
    SetSoundOff(false);
    Screens& s = screens();
    // Screens is one object for the whole test program, so these flags would otherwise carry over
    // from the test before.
    s.startMusicStarted = false;
    s.menuHandedOver = false;
    RegisterScreens();
    // Must follow RegisterScreens: the later registration of an id replaces the earlier one.
    s.Register(ScreenId::frm77, [] {
        return new ProbeGame(ScreenId::frm77, ScreenId::frmH77, QStringLiteral("frm77"), QStringLiteral("Command4"),
                             QStringLiteral("MnuEnd"), QStringLiteral("MnuHelpGame"));
    });
    s.Register(ScreenId::form5, [] {
        return new ProbeGame(ScreenId::form5, ScreenId::frmH99f5, QStringLiteral("form5"),
                             QStringLiteral("Command2"), QStringLiteral("mnuExit"), QStringLiteral("mnuHelp"));
    });
}

void ShellTest::TearDown() {
    screens().DestroyAll();
    FlushDeletes();
    SetSoundOff(false);
}

// deleteLater takes effect only when an event loop gets to it, and the steps run none; this
// carries out the pending deletions of all objects at once.
void ShellTest::FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

ScreenId ShellTest::IdOf(const std::string& name) {
    auto it = Names().find(name);
    if (it == Names().end()) throw std::invalid_argument("no screen " + name);
    return it->second;
}

QString ShellTest::NameOf(ScreenId id) {
    for (const auto& [name, sid] : Names())
        if (sid == id) return QString::fromStdString(name);
    return {};
}

QWidget* ShellTest::Open(ScreenId id) {
    QWidget* w = screens().OpenOrShow(id);
    StopTimers();
    return w;
}

QStringList ShellTest::Visible() const {
    QStringList shown;
    // Relies on the ids running from 0 without gaps and on frmEnd being the last of them; a screen
    // added after it would not be listed.
    for (int i = 0; i <= static_cast<int>(ScreenId::frmEnd); ++i)
        if (Screens::Instance().IsShown(static_cast<ScreenId>(i))) shown << NameOf(static_cast<ScreenId>(i));
    return shown;
}

// A mark lives on the screen object, so a screen made afresh carries none.
bool ShellTest::Marked(ScreenId id) const {
    QWidget* w = Find(id);
    return w && w->property("gameInProgress").toBool();
}

void ShellTest::StopTimers() {
    // A screen that is not open gives null, which qobject_cast passes on, so its timers are
    // skipped.
    if (auto* s = qobject_cast<FrmFirst*>(Find(ScreenId::frmFirst))) s->Timer1().stop();
    if (auto* n = qobject_cast<FrmNoStart*>(Find(ScreenId::frmNoStart))) n->Timer1().stop();
    if (auto* e = qobject_cast<FrmEnd*>(Find(ScreenId::frmEnd))) {
        e->Timer1().stop();
        e->Timer2().stop();
    }
}

void ShellTest::Run(const std::string& step) {
    std::istringstream in(step);
    std::string verb, screen, control;
    in >> verb >> screen >> control;
    // Handled before the name lookup, since this step has no screen word and IdOf would throw on
    // the empty name.
    if (verb == "splashclick") {
        auto* splash = qobject_cast<FrmFirst*>(Find(ScreenId::frmFirst));
        ASSERT_NE(splash, nullptr) << step;
        splash->Click();
    } else {
        const ScreenId id = IdOf(screen);
        if (verb == "open") {
            screens().OpenOrShow(id);
        } else {
            QWidget* w = Find(id);
            ASSERT_NE(w, nullptr) << step << ": screen not open";
            if (verb == "click") {
                auto* b = Child<QAbstractButton>(w, QString::fromStdString(control));
                ASSERT_NE(b, nullptr) << step;
                // Asks whether the button would show if the window did, so one on a hidden panel
                // fails even though click() would still work on it.
                ASSERT_TRUE(b->isVisibleTo(w)) << step << ": button not on the visible panel";
                b->click();
            } else if (verb == "menu") {
                auto* a = Child<QAction>(w, QString::fromStdString(control));
                ASSERT_NE(a, nullptr) << step;
                a->trigger();
            } else if (verb == "closebox") {
                w->close();
            } else if (verb == "tick") {
                // The type of the screen decides which method counts as its tick; for frmEnd that
                // is the wipe, while endtick drives its other timer.
                if (auto* s = qobject_cast<FrmFirst*>(w)) s->Tick();
                else if (auto* n = qobject_cast<FrmNoStart*>(w)) n->Tick();
                else if (auto* e = qobject_cast<FrmEnd*>(w)) e->BlindsWipe();
                else FAIL() << step << ": no timer";
            } else if (verb == "endtick") {
                auto* e = qobject_cast<FrmEnd*>(w);
                ASSERT_NE(e, nullptr) << step;
                e->EndTick();
            } else if (verb == "mark") {
                w->setProperty("gameInProgress", true);
            } else {
                FAIL() << "unknown step " << step;
            }
        }
    }
    // The step may have opened a screen whose timers now run, or closed one that still awaits
    // deletion. A failed assertion above returns before this point.
    StopTimers();
    FlushDeletes();
}

void ShellTest::RunAll(const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
        Run(step);
        // A fatal assertion returns only from Run, so the failure has to be checked here to keep
        // later steps from running on a wrong state.
        if (HasFatalFailure()) return;
    }
}

}  // namespace kestrova::gui

#pragma once
// A seeded monkey over the real program: every screen, its controls, cells,
// menus, text boxes, timers and message boxes, driven by random events that
// replay exactly from the seed. After every event it checks what must always
// hold; the first event that breaks something ends the run.
#include "platform/Services.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

class QTimer;
class QWidget;

namespace kestrova::gui {

using namespace kestrova::platform;

struct MonkeyResult {
    bool ok = true;
    long failingEvent = -1;  // 1-based
    QString event;           // what that event did
    QString problem;         // what broke
    long runs = 0;           // program starts (a Cancel or the closing screen starts afresh)
};

class Monkey {
public:
    // realSound: the game's FluidSynth player for music and cues instead of silent recorders.
    Monkey(std::uint64_t seed, bool realSound);
    ~Monkey();

    // Runs up to `steps` events; stops at the first broken invariant.
    MonkeyResult Run(long steps);

    // The event under way, for a crash report ("event 12: click ..."), kept in a fixed buffer.
    static const char* CurrentEvent();

    // A Qt warning or worse, caught by the message handler.
    static void NoteMessage(const QString& message);

private:
    class MonkeyDialogs;
    class MonkeyExit;

    std::uint64_t Below(std::uint64_t n);  // uniform in [0, n)
    bool Chance(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }

    void StartProgram();
    QString Step();
    QString ClickSomething(QWidget* screen);
    QString TypeSomething(QWidget* screen);
    QString KeyOnButton(QWidget* screen);
    QString TriggerMenuItem(QWidget* screen);
    QString TickTimer(QWidget* screen);
    QString CloseScreen(QWidget* screen);
    void Settle();
    QString CheckInvariants() const;

    QWidget* PickScreen();

    std::mt19937_64 rng_;
    void Announce(const QString& what);

    std::unique_ptr<MonkeyDialogs> dialogs_;
    std::unique_ptr<MonkeyExit> exit_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<MusicPlayer> music_;
    std::unique_ptr<CuePlayer> cues_;
    std::uint64_t seed_;
    bool trace_;  // KESTROVA_MONKEY_TRACE set: every event on stderr
    std::uint64_t clock_ = 0;
    long runs_ = 0;
    long event_ = 0;
    // Timers the program started, held still between events, with their screen.
    struct Armed {
        QPointer<QTimer> timer;
        QPointer<QWidget> screen;
    };
    std::vector<Armed> armed_;
};

}  // namespace kestrova::gui

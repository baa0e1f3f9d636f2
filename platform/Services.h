#pragma once
// The seams between the game and the machine: message boxes, ending the
// program, the music and cue players and the random source. main() installs
// the real ones; tests install the doubles of tests/doubles.
#include "game/Answer.h"

#include <QString>

class QWidget;

namespace kestrova {
class RandomSource;
}

namespace kestrova::platform {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal box with the application's title, no icon, OK or OK + Cancel.
    virtual Answer Show(QWidget* parent, const QString& text, bool withCancel) = 0;
};

class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    // Stop at once, without the closing screen.
    virtual void EndProgram() = 0;
};

class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;
    // A text command: "play <file>" or "stop <file>"; its outcome is ignored.
    virtual void Execute(const QString& command) = 0;
};

class CuePlayer {
public:
    virtual ~CuePlayer() = default;
    // Start a WAV file at once, cutting off a cue still sounding.
    virtual void Play(const QString& file) = 0;
};

struct Services {
    RandomSource* random = nullptr;
    Dialogs* dialogs = nullptr;
    ProgramExit* exit = nullptr;
    MusicPlayer* music = nullptr;
    CuePlayer* cues = nullptr;
};

// The process-wide set in force.
Services& Platform();

}  // namespace kestrova::platform

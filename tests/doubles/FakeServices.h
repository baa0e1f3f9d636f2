#pragma once
// Test doubles for every platform seam: they record what was asked and answer
// from a script. Install() puts them in force for the process.
#include "ScriptedAnswers.h"
#include "ScriptedRandom.h"

#include "platform/Services.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace kestrova::platform {

class FakeDialogs final : public Dialogs {
public:
    struct Shown {
        QString text;
        bool withCancel;
    };
    Answer Show(QWidget* parent, const QString& text, bool withCancel) override;

    // Answers for the coming boxes; OK once the script is used up.
    void Script(Answer a) { answers.Script(a); }
    // Called while a box is "open", before it answers (to look at the screen then).
    std::function<void(const QString&)> onShow;

    std::vector<Shown> shown;
    ScriptedAnswers answers;
};

class FakeExit final : public ProgramExit {
public:
    void EndProgram() override { ++calls; }
    int calls = 0;
};

class FakeMusic final : public MusicPlayer {
public:
    void Execute(const QString& command) override { commands << command; }
    QStringList commands;
};

class FakeCues final : public CuePlayer {
public:
    void Play(const QString& file) override { played << file; }
    QStringList played;
};

// One set of doubles, installed as the process's services.
struct FakeServices {
    ScriptedRandom random;
    FakeDialogs dialogs;
    FakeExit exit;
    FakeMusic music;
    FakeCues cues;

    void Install();
    void Reset();  // forget everything recorded and scripted
};

}  // namespace kestrova::platform

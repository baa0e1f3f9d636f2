/*
 * Puts the doubles in force by pointing the shared Platform() record at them, and clears them
 * between tests.
 */
#include "FakeServices.h"

namespace kestrova::platform {

Answer FakeDialogs::Show(QWidget*, const QString& text, bool withCancel) {
    shown.push_back({text, withCancel});
    // Runs after the box is recorded and before its answer is taken, so the hook can still script
    // that answer.
    if (onShow) onShow(text);
    return answers.Take(text.toStdString(), withCancel);
}

void FakeServices::Install() {
    // Only addresses are stored, so this object must outlive every use of the services.
    Services& s = Platform();
    s.random = &random;
    s.dialogs = &dialogs;
    s.exit = &exit;
    s.music = &music;
    s.cues = &cues;
}

void FakeServices::Reset() {
    random = ScriptedRandom();
    dialogs.shown.clear();
    dialogs.answers = ScriptedAnswers();
    dialogs.onShow = nullptr;
    exit.calls = 0;
    music.commands.clear();
    cues.played.clear();
}

}  // namespace kestrova::platform

#pragma once
// Boxes for tests: records each one asked and answers from a script, OK once
// the script is used up. Plain C++; shared by the view and dialog doubles.
#include "game/Answer.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kestrova {

class ScriptedAnswers {
public:
    struct Box {
        std::string text;
        bool withCancel;
        std::string scoreWhileOpen;  // what a recording view showed as its score meanwhile
    };

    // Answers for the coming boxes.
    void Script(Answer a) { script.push_back(a); }

    Answer Take(const std::string& text, bool withCancel, const std::string& scoreWhileOpen = {}) {
        shown.push_back({text, withCancel, scoreWhileOpen});
        if (onShow) onShow(shown.back());
        if (script.empty()) return Answer::Ok;
        const Answer a = script.front();
        script.pop_front();
        return a;
    }

    std::vector<Box> shown;
    std::deque<Answer> script;
    // Called while a box is "open", before it answers (to look at the game then).
    std::function<void(const Box&)> onShow;
};

}  // namespace kestrova

#pragma once
// What the one-aircraft game needs of its screen: paint a cell, show the
// score and the level's check marks, ask a modal question, play the two
// cues and end the program. Texts are UTF-8.
#include "Aircraft.h"

#include <string>

namespace kestrova {

enum class MessageAnswer { Ok, Cancel };

class SingleAircraftView {
public:
    virtual ~SingleAircraftView() = default;

    virtual void ShowOwnMark(int cell, CellMark mark) = 0;     // lblCube
    virtual void ShowTargetMark(int cell, CellMark mark) = 0;  // lblCube1
    virtual void ShowScore(const std::string& text) = 0;       // score
    virtual void ShowLevel(Level level) = 0;                   // MnuD / MnuZ / MnuG
    // Modal; OK alone or OK and Cancel.
    virtual MessageAnswer ShowMessage(const std::string& text, bool withCancel) = 0;
    virtual void PlayHeadHitCue() = 0;
    virtual void PlayBodyHitCue() = 0;
    // End the program at once; the game touches nothing afterwards.
    virtual void EndProgram() = 0;
};

}  // namespace kestrova

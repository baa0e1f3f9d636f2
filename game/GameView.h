#pragma once
// What a game asks of its screen besides the grids: the score, a modal box
// with OK or OK and Cancel, ending the program, and the lines a screen may
// have: the level's check marks, the placement lock, the round line
// ("第 n 回合"), the turn line and the status line. A screen without one of
// these lines ignores it. Texts are UTF-8.
#include "Answer.h"
#include "BoardView.h"
#include "Level.h"

#include <string>

namespace kestrova {

class GameView : public BoardView {
public:
    virtual void ShowScore(const std::string& text) = 0;
    // Modal; waits for the answer.
    virtual Answer Ask(const std::string& text, bool withCancel) = 0;
    // Stop at once, without the closing screen; the game touches nothing afterwards.
    virtual void EndProgram() = 0;

    // Check the item of this level, uncheck the other two.
    virtual void ShowLevel(Level) {}
    // The own aircraft stay where they are (a round is under way, or this
    // side has started one): placement controls and level items do nothing.
    virtual void ShowLocked(bool) {}
    virtual void ShowRoundLine(const std::string&) {}
    // Whose strike is next.
    virtual void ShowTurnLine(const std::string&) {}
    virtual void ShowStatus(const std::string&) {}
};

}  // namespace kestrova

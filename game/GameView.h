#pragma once
// What every game asks of its screen besides the grids: the score, the level's
// check marks, a modal box with OK or OK and Cancel, and ending the program.
// Texts are UTF-8.
#include "BoardView.h"

#include "Answer.h"

#include <string>

namespace kestrova {

class GameView : public BoardView {
public:
    virtual void ShowScore(const std::string& text) = 0;
    // Check the item of this level, uncheck the other two.
    virtual void ShowLevel(Level level) = 0;
    // Modal; waits for the answer.
    virtual Answer Ask(const std::string& text, bool withCancel) = 0;
    // Stop at once, without the closing screen; the game touches nothing afterwards.
    virtual void EndProgram() = 0;
};

}  // namespace kestrova

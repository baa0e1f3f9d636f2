#pragma once
// What the game against the computer needs of its screen, besides painting
// the two grids and playing the cues. Texts are UTF-8.
#include "board9/BoardView.h"

#include <string>

namespace kestrova::versus {

enum class BoxAnswer { Ok, Cancel };

class VersusView : public board9::BoardView {
public:
    virtual void ShowTurnLabel(const std::string& text) = 0;   // Label11
    virtual void ShowScoreLabel(const std::string& text) = 0;  // Label6
    // Check the item of this level, uncheck the other two.
    virtual void ShowLevel(Level level) = 0;
    // Modal box with OK, or OK and Cancel; waits for the answer.
    virtual BoxAnswer ShowMessage(const std::string& text, bool withCancel) = 0;
    // Stop at once, without the closing screen.
    virtual void EndProgram() = 0;
};

}  // namespace kestrova::versus

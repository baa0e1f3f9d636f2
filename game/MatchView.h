#pragma once
// What a two-aircraft game asks of its screen: the game view and the round
// line Label11 ("第 n 回合").
#include "GameView.h"

#include <string>

namespace kestrova {

class MatchView : public GameView {
public:
    virtual void ShowTurnLabel(const std::string& text) = 0;
};

}  // namespace kestrova

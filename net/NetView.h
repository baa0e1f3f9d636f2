#pragma once
// What the network game asks of its screen besides the two-aircraft view: the
// status line lblMsg and the turn line Label13.
#include "game/MatchView.h"

#include <string>

namespace kestrova::net {

class NetView : public MatchView {
public:
    virtual void ShowStatus(const std::string& text) = 0;    // lblMsg
    virtual void ShowTurnLine(const std::string& text) = 0;  // Label13
};

}  // namespace kestrova::net

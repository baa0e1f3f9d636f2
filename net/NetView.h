#pragma once
// What the network game asks of its screen besides the match's view: the
// peer's chat lines, as the GBK bytes that came.
#include "game/GameView.h"

#include <string>

namespace kestrova::net {

class NetView : public GameView {
public:
    virtual void ShowPeerChat(const std::string& gbkText) = 0;
};

}  // namespace kestrova::net

#pragma once
// The network game's seam to its connection: this side's role, whether the
// game socket is up, and sending one whole message on it. Plain C++.
#include "NetRole.h"

#include <string>

namespace kestrova::net {

class Link {
public:
    virtual ~Link() = default;
    // Fixed by the first connection made; never Unconnected again afterwards.
    virtual NetRole Role() const = 0;
    // The game socket of Role() is connected now.
    virtual bool GameSocketConnected() const = 0;
    // One message (bytes as they go on the wire) in one write on the game
    // socket; dropped while nothing is connected.
    virtual void Send(const std::string& message) = 0;
};

}  // namespace kestrova::net

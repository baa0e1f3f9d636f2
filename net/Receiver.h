#pragma once
// What the connection hands its bytes to: the network game, which frames
// them into messages. Plain C++.
#include <string_view>

namespace kestrova::net {

class Receiver {
public:
    virtual ~Receiver() = default;
    // A connection was made, either way round (the role is set).
    virtual void Connected() = 0;
    // Bytes as they came off the game socket.
    virtual void Receive(std::string_view bytes) = 0;
    // An unfinished message waits for the rest of its bytes.
    virtual bool Pending() const = 0;
    // The rest has not come within the quiet time: what is left is one message.
    virtual void FlushPending() = 0;
    // The game socket's connection has gone: an unfinished message is dropped.
    virtual void ConnectionLost() = 0;
};

}  // namespace kestrova::net

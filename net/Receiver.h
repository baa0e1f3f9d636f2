#pragma once
// What the connection hands its bytes to: the network game, which frames
// them into messages and knows what it waits for. Plain C++.
#include <string_view>

namespace kestrova::net {

class Receiver {
public:
    virtual ~Receiver() = default;
    // A connection was made, either way round (the role is set).
    virtual void Connected() = 0;
    // Bytes as they came off the game socket.
    virtual void Receive(std::string_view bytes) = 0;
    // What is left waits for a quiet spell before it counts.
    virtual bool Pending() const = 0;
    // The quiet spell has passed.
    virtual void FlushPending() = 0;
    // The game socket's connection has gone: an unfinished message is dropped.
    virtual void ConnectionLost() = 0;

    // The connection has been quiet on this side for a while: say something
    // the peer's connection can hear (a peer that introduced itself only).
    virtual void Idle() = 0;
    // The peer keeps the connection busy while it lives, so a long silence
    // means the link is dead.
    virtual bool ExpectsHeartbeat() const = 0;
    // This side waits for the peer's answer.
    virtual bool AnswerOwed() const = 0;
};

}  // namespace kestrova::net

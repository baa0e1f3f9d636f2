#pragma once
// The bytes received on one connection, taken off the front as whole
// messages by their first byte: "1", "3", "4", "5" and "H" one byte, "2"
// three, "0" eight when it answers this side's outstanding strike and seven
// otherwise, "K" an introduction, "C" a chat of the length it gives. A "9"
// chat carries no length: it is everything that came before a quiet spell,
// less a message this side waits for at its end. From a peer that has not
// introduced itself, a message cut short is taken as it is after a quiet
// spell too. Plain C++.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::net {

// What this side expects, asked as the bytes are cut.
struct Framing {
    bool awaitingAnswer = false;  // a strike of this side's is out: a "0" is the eight-byte answer
    bool awaitingStrike = false;  // the peer's strike is due
    bool peerIntroduced = false;  // every message of the peer's ends where its kind says
};

class Inbox {
public:
    // Bytes of a chat text kept; the rest of a longer one is dropped.
    static constexpr std::size_t kMaxChatText = 2048;
    // Bytes held at most; a flood beyond it is dropped.
    static constexpr std::size_t kMaxBuffered = 64 * 1024;

    explicit Inbox(std::function<Framing()> framing = {});

    void Append(std::string_view bytes);

    // The next whole message, or nothing while what is left is incomplete or
    // waits for a quiet spell, or nothing is left. A front byte of no known
    // kind throws the whole buffer away.
    std::optional<std::string> Next();

    // What is left is taken only after a quiet spell (Flush).
    bool WaitsForQuiet() const;
    // After a quiet spell: the "9" chat waiting (a message this side waits
    // for at its end stays for Next), or, from a peer that has not introduced
    // itself, whatever is left as one message.
    std::optional<std::string> Flush();

    bool Pending() const { return !buffer_.empty(); }
    std::size_t Size() const { return buffer_.size(); }

private:
    Framing State() const { return framing_ ? framing_() : Framing{}; }
    // The length of the message at the end of a "9" chat that the state waits
    // for, or 0.
    std::size_t AwaitedTail(const Framing& state) const;

    std::function<Framing()> framing_;
    std::string buffer_;
};

}  // namespace kestrova::net

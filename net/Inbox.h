#pragma once
// The bytes received on one connection, taken off the front as whole
// messages by their first byte: "1", "3", "4", "5" one byte, "2" three, "0"
// eight when it answers this side's outstanding strike and seven otherwise,
// "9" everything there is. Plain C++.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::net {

class Inbox {
public:
    // Bytes of a chat text kept; the rest of a longer one is dropped.
    static constexpr std::size_t kMaxChatText = 2048;
    // Bytes held at most; a flood beyond it is dropped.
    static constexpr std::size_t kMaxBuffered = 64 * 1024;

    // awaitingAnswer: this side has a strike out in a running round, so a
    // "0" is the eight-byte answer to it. Asked as each "0" is taken.
    explicit Inbox(std::function<bool()> awaitingAnswer = {});

    void Append(std::string_view bytes);

    // The next whole message, or nothing while what is left is incomplete (it
    // waits for more bytes or for Flush) or nothing is left. A front byte of no
    // known kind throws the whole buffer away.
    std::optional<std::string> Next();

    // After a quiet spell: whatever is left, as one message.
    std::optional<std::string> Flush();

    // Bytes wait for the rest of their message.
    bool Pending() const { return !buffer_.empty(); }
    std::size_t Size() const { return buffer_.size(); }

private:
    std::function<bool()> awaitingAnswer_;
    std::string buffer_;
};

}  // namespace kestrova::net

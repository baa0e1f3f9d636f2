#include "Inbox.h"

#include "Wire.h"

#include <utility>

namespace kestrova::net {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length a framed chat says it has, or -1 when the four digits are none.
int FramedChatLength(std::string_view header) {
    int length = 0;
    for (std::size_t i = 1; i < kFramedChatHeader; ++i) {
        if (!IsDigit(header[i])) return -1;
        length = 10 * length + (header[i] - '0');
    }
    return length;
}

}  // namespace

Inbox::Inbox(std::function<Framing()> framing) : framing_(std::move(framing)) {}

void Inbox::Append(std::string_view bytes) {
    const std::size_t room = kMaxBuffered - buffer_.size();
    buffer_.append(bytes.substr(0, room));
}

std::optional<std::string> Inbox::Next() {
    if (buffer_.empty()) return std::nullopt;
    std::size_t length = 0;
    switch (buffer_[0]) {
    case '1':
    case '3':
    case '4':
    case '5':
    case 'H': length = 1; break;
    case '2': length = 3; break;
    case '0': length = State().awaitingAnswer ? 8 : 7; break;
    case 'K': length = kIntroductionLength; break;
    case 'C': {
        if (buffer_.size() < kFramedChatHeader) return std::nullopt;
        const int text = FramedChatLength(buffer_);
        if (text < 0 || static_cast<std::size_t>(text) > kMaxChatText) {
            buffer_.clear();  // no chat of ours says that
            return std::nullopt;
        }
        length = kFramedChatHeader + static_cast<std::size_t>(text);
        break;
    }
    case '9':
        // A chat that can grow no further is taken at once; the rest is dropped.
        if (buffer_.size() > 1 + kMaxChatText + 8) {
            std::string chat = buffer_.substr(0, 1 + kMaxChatText);
            buffer_.clear();
            return chat;
        }
        return std::nullopt;
    default: buffer_.clear(); return std::nullopt;
    }
    if (buffer_.size() < length) return std::nullopt;
    std::string message = buffer_.substr(0, length);
    buffer_.erase(0, length);
    return message;
}

bool Inbox::WaitsForQuiet() const { return !buffer_.empty() && (buffer_[0] == '9' || !State().peerIntroduced); }

std::size_t Inbox::AwaitedTail(const Framing& state) const {
    const std::string_view b = buffer_;
    // At least one byte of text stays with the chat: an empty chat is never sent.
    const auto endsWith = [&](std::size_t n, auto&& fits) { return b.size() > n + 1 && fits(b.substr(b.size() - n)); };
    if (state.awaitingAnswer) {
        if (endsWith(8, [](std::string_view t) {
                const std::optional<Message> m = Decode(t);
                return t[0] == '0' && t[7] == '0' && m && m->layout;
            }))
            return 8;
        if (endsWith(1, [](std::string_view t) { return t[0] == '3' || t[0] == '4' || t[0] == '5'; })) return 1;
    }
    if (state.awaitingStrike &&
        endsWith(3, [](std::string_view t) { return t[0] == '2' && t[1] >= '1' && t[1] <= '9' && t[2] >= '1' && t[2] <= '9'; }))
        return 3;
    return 0;
}

std::optional<std::string> Inbox::Flush() {
    if (buffer_.empty()) return std::nullopt;
    const Framing state = State();
    if (buffer_[0] == '9') {
        // A peer that sends its chat unframed may have sent the message this
        // side waits for right behind it, in the same read.
        const std::size_t tail = AwaitedTail(state);
        std::string chat = buffer_.substr(0, std::min(buffer_.size() - tail, 1 + kMaxChatText));
        buffer_.erase(0, buffer_.size() - tail);
        return chat;
    }
    if (state.peerIntroduced) return std::nullopt;  // the rest of a framed message is still on its way
    return std::exchange(buffer_, std::string());
}

}  // namespace kestrova::net

#include "Inbox.h"

#include <utility>

namespace kestrova::net {

Inbox::Inbox(std::function<bool()> awaitingAnswer) : awaitingAnswer_(std::move(awaitingAnswer)) {}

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
    case '5': length = 1; break;
    case '2': length = 3; break;
    case '0': length = awaitingAnswer_ && awaitingAnswer_() ? 8 : 7; break;
    case '9': {
        std::string chat = buffer_.substr(0, 1 + kMaxChatText);
        buffer_.clear();
        return chat;
    }
    default: buffer_.clear(); return std::nullopt;
    }
    if (buffer_.size() < length) return std::nullopt;
    std::string message = buffer_.substr(0, length);
    buffer_.erase(0, length);
    return message;
}

std::optional<std::string> Inbox::Flush() {
    if (buffer_.empty()) return std::nullopt;
    return std::exchange(buffer_, std::string());
}

}  // namespace kestrova::net

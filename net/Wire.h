#pragma once
// The messages two copies of the game exchange: the first byte names the
// kind, fixed-width decimal digits follow, or free GBK text for chat. Plain C++.
#include "game/Aircraft.h"
#include "game/StrikeResult.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::net {

enum class MessageKind { RoundOver, Start, Strike, HeadHit, BodyHit, Miss, Chat };

struct Message {
    MessageKind kind = MessageKind::Start;
    std::size_t length = 0;  // bytes of the whole message, kind included

    // Strike: the struck cell, each 1..9 (a strike outside that never decodes).
    int column = 0;
    int row = 0;

    // RoundOver: the sender's two aircraft when the digits make a legal layout
    // (both on the grid, no shared cell); empty otherwise. lossFlag: 8 bytes.
    std::optional<std::array<Aircraft, 2>> layout;
    bool lossFlag = false;

    // Chat: the raw bytes after the leading "9" (GBK).
    std::string text;
};

// One message as it goes on the wire.
std::string EncodeStart();                                   // "1"
std::string EncodeStrike(int column, int row);               // "2" + column + row
std::string EncodeAnswer(StrikeResult result);               // "3", "4" or "5"
std::string EncodeRoundOver(const Aircraft& first, const Aircraft& second, bool lossFlag);
std::string EncodeChat(std::string_view gbkText);            // "9" + text

// One whole message taken apart; empty for an unknown kind, an empty message
// or a strike whose cell is not two digits 1..9.
std::optional<Message> Decode(std::string_view message);

}  // namespace kestrova::net

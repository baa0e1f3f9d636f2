#pragma once
// The messages two copies of the game exchange: the first byte names the
// kind, fixed-width decimal digits follow, or free GBK text for chat. Two
// copies of this game also introduce themselves right after connecting, and
// from then on send chat with its length and a heartbeat: kinds a peer that
// knows only the first ones ignores. docs/network.md has them byte for byte.
// Plain C++.
#include "game/Aircraft.h"
#include "game/StrikeResult.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::net {

enum class MessageKind { RoundOver, Start, Strike, HeadHit, BodyHit, Miss, Chat, Introduction, Heartbeat };

// What a copy of this game says of itself right after connecting.
struct Introduction {
    int version = 1;
    std::uint64_t copy = 0;      // this copy, fresh each time its network screen opens; never 0
    std::uint64_t lastPeer = 0;  // the copy it last played with, 0 for none
    int ownWins = 0;             // the score as this copy counts it
    int peerWins = 0;
};

inline constexpr int kProtocolVersion = 1;
inline constexpr std::size_t kIntroductionLength = 1 + 1 + 16 + 16 + 2 + 2;
// "C" and four digits of length before a chat text.
inline constexpr std::size_t kFramedChatHeader = 5;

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

    // Chat: the raw GBK bytes of the text.
    std::string text;

    // Introduction.
    Introduction introduction;
};

// One message as it goes on the wire.
std::string EncodeStart();                                   // "1"
std::string EncodeStrike(int column, int row);               // "2" + column + row
std::string EncodeAnswer(StrikeResult result);               // "3", "4" or "5"
std::string EncodeRoundOver(const Aircraft& first, const Aircraft& second, bool lossFlag);
std::string EncodeChat(std::string_view gbkText);            // "9" + text
// "C" + the text's length in four digits + text, cut to maxText bytes.
std::string EncodeFramedChat(std::string_view gbkText, std::size_t maxText);
std::string EncodeIntroduction(const Introduction& introduction);  // "K" ...
std::string EncodeHeartbeat();                               // "H"

// One whole message taken apart; empty for an unknown kind, an empty message,
// a strike whose cell is not two digits 1..9, a framed chat whose length is
// not what it says, or an introduction that is not one.
std::optional<Message> Decode(std::string_view message);

}  // namespace kestrova::net

/*
 * Turns the game's messages into the bytes that go on the wire and back again, keeping no state
 * between calls. Each Encode function builds one whole message from values its caller must keep in
 * range, while Decode checks what it reads and gives nothing for a message it can't use. Decode
 * expects one message already cut to its full length, as Inbox cuts them, because for round-over
 * and chat the length itself carries meaning. The helpers read fixed-width fields at given offsets
 * and leave the check of the message's size to Decode.
 */
#include "Wire.h"

#include "game/Board9.h"

#include <algorithm>
#include <cstdio>

namespace kestrova::net {

namespace {

// Right for 0 to 9 only; a larger number has to be split first, as HeadDigits does.
char Digit(int value) { return static_cast<char>('0' + value); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole number of the decimal digits s[at, at + n); -1 when one is no digit.
int Number(std::string_view s, std::size_t at, std::size_t n) {
    // The caller makes sure that at + n bytes exist. "0120" runs through 0, 1, 12 to 120; with the
    // four digits asked for at most, the value can't overflow an int.
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (!IsDigit(s[i])) return -1;
        value = 10 * value + (s[i] - '0');
    }
    return value;
}

// Sixteen lower-case hex digits from `at` on.
std::optional<std::uint64_t> Hex64(std::string_view s, std::size_t at) {
    // Sixteen digits of four bits fill the value exactly, so the shift loses nothing. Upper-case
    // digits are refused; EncodeIntroduction writes lower-case ones.
    std::uint64_t value = 0;
    for (std::size_t i = at; i < at + 16; ++i) {
        const char c = s[i];
        int digit = -1;
        if (IsDigit(c)) digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

// Two digits of a head cell and one of an orientation, from `at` on; empty
// when they are no aircraft of the 9x9 grid.
std::optional<Aircraft> AircraftAt(std::string_view s, std::size_t at) {
    if (!IsDigit(s[at]) || !IsDigit(s[at + 1]) || !IsDigit(s[at + 2])) return std::nullopt;
    const int head = 10 * (s[at] - '0') + (s[at + 1] - '0');
    const int orientation = s[at + 2] - '0';
    // Checked before the cast, so that the enum only gets 1 to 4. "234" is read as head 23,
    // orientation 4.
    if (!IsCell(head) || orientation < 1 || orientation > 4) return std::nullopt;
    return Aircraft{ColumnOf(head), RowOf(head), static_cast<Orientation>(orientation)};
}

std::string HeadDigits(const Aircraft& a) {
    // Two digits even for a small cell, 7 as "07", so that the orientation behind them keeps its
    // place.
    const int head = HeadCell(a);
    return {Digit(head / 10), Digit(head % 10)};
}

}  // namespace

std::string EncodeStart() { return "1"; }

std::string EncodeStrike(int column, int row) { return {'2', Digit(column), Digit(row)}; }

std::string EncodeAnswer(StrikeResult result) {
    switch (result) {
    case StrikeResult::HeadHit: return "3";
    case StrikeResult::BodyHit: return "4";
    case StrikeResult::Miss:
    default: return "5";
    }
}

std::string EncodeRoundOver(const Aircraft& first, const Aircraft& second, bool lossFlag) {
    // Three digits for each aircraft make 7 bytes, the flag an eighth. The receiver tells the two
    // forms apart by that length and doesn't read the last byte's value.
    std::string s = "0";
    s += HeadDigits(first);
    s += Digit(static_cast<int>(first.orientation));
    s += HeadDigits(second);
    s += Digit(static_cast<int>(second.orientation));
    if (lossFlag) s += '0';
    return s;
}

std::string EncodeChat(std::string_view gbkText) {
    std::string s = "9";
    s += gbkText;
    return s;
}

std::string EncodeFramedChat(std::string_view gbkText, std::size_t maxText) {
    // Counted in bytes. The limit of 9999 keeps the length to four digits whatever maxText is, so
    // it fits the buffer with its closing zero: 12 bytes of text give "C0012" and the text.
    const std::string_view text = gbkText.substr(0, std::min<std::size_t>(maxText, 9999));
    char length[5];
    std::snprintf(length, sizeof length, "%04zu", text.size());
    std::string s = "C";
    s += length;
    s += text;
    return s;
}

std::string EncodeIntroduction(const Introduction& in) {
    char s[kIntroductionLength + 8];
    // Keeps a score two digits wide, since one more digit would shift the field behind it: 105
    // goes out as "05", a negative number as "00".
    const auto twoDigits = [](int v) { return static_cast<unsigned>(v < 0 ? 0 : v % 100); };
    std::snprintf(s, sizeof s, "K%u%016llx%016llx%02u%02u", static_cast<unsigned>(in.version) % 10,
                  static_cast<unsigned long long>(in.copy), static_cast<unsigned long long>(in.lastPeer),
                  twoDigits(in.ownWins), twoDigits(in.peerWins));
    return std::string(s, kIntroductionLength);
}

std::string EncodeHeartbeat() { return "H"; }

std::optional<Message> Decode(std::string_view s) {
    if (s.empty()) return std::nullopt;
    Message m;
    m.length = s.size();
    switch (s[0]) {
    case '0':
        // Digits that make no legal layout, or too few of them, still decode as a round-over with
        // an empty layout: the round's end counts even when the aircraft can't be shown.
        m.kind = MessageKind::RoundOver;
        m.lossFlag = s.size() == 8;
        if (s.size() >= 7) {
            const std::optional<Aircraft> first = AircraftAt(s, 1);
            const std::optional<Aircraft> second = AircraftAt(s, 4);
            if (first && second && LegalLayout(*first, *second))
                m.layout = std::array<Aircraft, 2>{*first, *second};
        }
        return m;
    case '1': m.kind = MessageKind::Start; return m;
    case '2':
        if (s.size() < 3 || s[1] < '1' || s[1] > '9' || s[2] < '1' || s[2] > '9') return std::nullopt;
        m.kind = MessageKind::Strike;
        m.column = s[1] - '0';
        m.row = s[2] - '0';
        return m;
    case '3': m.kind = MessageKind::HeadHit; return m;
    case '4': m.kind = MessageKind::BodyHit; return m;
    case '5': m.kind = MessageKind::Miss; return m;
    case '9':
        m.kind = MessageKind::Chat;
        m.text = std::string(s.substr(1));
        return m;
    case 'C':
        // The size comes first: it keeps Number inside the text and the subtraction from wrapping
        // below zero. "C0003abc" has 8 bytes, and 8 - 5 matches the 3; a length that is no number
        // gives -1, which matches no size.
        if (s.size() < kFramedChatHeader || Number(s, 1, 4) != static_cast<int>(s.size() - kFramedChatHeader))
            return std::nullopt;
        m.kind = MessageKind::Chat;
        m.text = std::string(s.substr(kFramedChatHeader));
        return m;
    case 'H':
        if (s.size() != 1) return std::nullopt;
        m.kind = MessageKind::Heartbeat;
        return m;
    case 'K': {
        // The offsets below, 1, 2, 18, 34 and 36, hold for this exact length only.
        if (s.size() != kIntroductionLength) return std::nullopt;
        const int version = Number(s, 1, 1);
        const std::optional<std::uint64_t> copy = Hex64(s, 2), lastPeer = Hex64(s, 18);
        const int ownWins = Number(s, 34, 2), peerWins = Number(s, 36, 2);
        // Number's -1 for a bad digit fails these tests too. A copy of 0 is refused because 0
        // means "none" in lastPeer, where it is allowed.
        if (version < 1 || !copy || *copy == 0 || !lastPeer || ownWins < 0 || peerWins < 0) return std::nullopt;
        m.kind = MessageKind::Introduction;
        m.introduction = {version, *copy, *lastPeer, ownWins, peerWins};
        return m;
    }
    default: return std::nullopt;
    }
}

}  // namespace kestrova::net

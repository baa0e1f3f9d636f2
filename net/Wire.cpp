#include "Wire.h"

#include "game/Board9.h"

namespace kestrova::net {

namespace {

char Digit(int value) { return static_cast<char>('0' + value); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two digits of a head cell and one of an orientation, from `at` on; empty
// when they are no aircraft of the 9x9 grid.
std::optional<Aircraft> AircraftAt(std::string_view s, std::size_t at) {
    if (!IsDigit(s[at]) || !IsDigit(s[at + 1]) || !IsDigit(s[at + 2])) return std::nullopt;
    const int head = 10 * (s[at] - '0') + (s[at + 1] - '0');
    const int orientation = s[at + 2] - '0';
    if (!IsCell(head) || orientation < 1 || orientation > 4) return std::nullopt;
    return Aircraft{ColumnOf(head), RowOf(head), static_cast<Orientation>(orientation)};
}

std::string HeadDigits(const Aircraft& a) {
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

std::optional<Message> Decode(std::string_view s) {
    if (s.empty()) return std::nullopt;
    Message m;
    m.length = s.size();
    switch (s[0]) {
    case '0':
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
    default: return std::nullopt;
    }
}

}  // namespace kestrova::net

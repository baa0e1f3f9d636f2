// libFuzzer target for the receiving side: arbitrary bytes, cut into reads
// at arbitrary points, through the inbox and the decoder.
//
// Input: the first byte seeds the cuts, the flushes and whether this side
// has a strike out; the rest is the byte stream from the peer.
#include "board9/CellIndex.h"
#include "net/Inbox.h"
#include "net/Wire.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace kestrova;
using namespace kestrova::net;

void Check(bool ok) {
    if (!ok) std::abort();
}

struct Cuts {
    std::uint32_t state;
    std::uint32_t Next(std::uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 16) % range;
    }
};

void Take(const std::string& bytes) {
    Check(!bytes.empty());
    const std::optional<Message> m = Decode(bytes);
    if (!m) return;
    Check(m->length == bytes.size());
    switch (m->kind) {
    case MessageKind::Strike:
        Check(m->column >= 1 && m->column <= 9 && m->row >= 1 && m->row <= 9);
        Check(Decode(EncodeStrike(m->column, m->row))->column == m->column);
        break;
    case MessageKind::RoundOver:
        Check(m->lossFlag == (bytes.size() == 8));
        if (m->layout) {
            const auto& [first, second] = *m->layout;
            Check(board9::LegalLayout(first, second));
            Check(EncodeRoundOver(first, second, false) == bytes.substr(0, 7));
        }
        break;
    case MessageKind::Chat:
        Check(m->text.size() <= Inbox::kMaxChatText);
        Check(EncodeChat(m->text) == bytes);
        break;
    default: Check(bytes.size() == 1 || bytes[0] == '1' || bytes[0] == '3' || bytes[0] == '4' || bytes[0] == '5');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Cuts cuts{data[0]};
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    bool awaiting = false;
    Inbox inbox([&] { return awaiting; });
    std::size_t at = 0;
    while (at < stream.size()) {
        const std::size_t piece = 1 + cuts.Next(12);
        inbox.Append(stream.substr(at, piece));
        at += piece;
        Check(inbox.Size() <= Inbox::kMaxBuffered);
        for (int guard = 0; guard < 100000; ++guard) {
            awaiting = cuts.Next(4) == 0;
            const std::optional<std::string> m = inbox.Next();
            if (!m) break;
            Take(*m);
        }
        if (cuts.Next(3) == 0)
            if (const std::optional<std::string> rest = inbox.Flush()) Take(*rest);
    }
    if (const std::optional<std::string> rest = inbox.Flush()) Take(*rest);
    Check(!inbox.Pending());
    return 0;
}

/*
 * Pins the text protocol between two copies from both ends: the encoders must yield exact bytes,
 * and Decode must turn those bytes back into the same fields. The first character picks the kind:
 * 0 round over, 1 start, 2 strike, 3 to 5 the answers, 9 chat. Input that is no message gives an
 * empty optional, while a round over with a bad layout still decodes, just without the layout. The
 * tests share no state and need no connection.
 */
#include "net/Wire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova::net {
namespace {

// A head cell is (row - 1) * 9 + (column - 1), counted from 0 to 80: column 5, row 9 gives 8 * 9 +
// 4 = 76.
constexpr Aircraft kUp76{5, 9, Orientation::NoseUp};   // head cell 76
constexpr Aircraft kUp31{5, 4, Orientation::NoseUp};   // head cell 31
constexpr Aircraft kDown5{6, 1, Orientation::NoseDown};  // head cell 5
constexpr Aircraft kRight40{5, 5, Orientation::NoseRight};  // head cell 40

TEST(Wire, EveryKindIsBuiltByteForByte) {
    EXPECT_EQ(EncodeStart(), "1");
    EXPECT_EQ(EncodeStrike(5, 9), "259");
    EXPECT_EQ(EncodeStrike(1, 1), "211");
    EXPECT_EQ(EncodeAnswer(StrikeResult::HeadHit), "3");
    EXPECT_EQ(EncodeAnswer(StrikeResult::BodyHit), "4");
    EXPECT_EQ(EncodeAnswer(StrikeResult::Miss), "5");
    // After the 0 come two digits of head cell and one of orientation for each aircraft: 76 1,
    // then 31 1. Nose up is 1, right 2, down 3.
    EXPECT_EQ(EncodeRoundOver(kUp76, kUp31, false), "0761311");
    // A loss is told by one more 0 at the end, making eight bytes instead of seven.
    EXPECT_EQ(EncodeRoundOver(kUp76, kUp31, true), "07613110");
    // A head below 10 keeps its leading zero.
    EXPECT_EQ(EncodeRoundOver(kDown5, kRight40, false), "0053402");
    EXPECT_EQ(EncodeChat("\xce\xd2\xca\xc7"), "9\xce\xd2\xca\xc7");
    EXPECT_EQ(EncodeChat(""), "9");
}

TEST(Wire, BuiltMessagesDecodeToWhatWasBuilt) {
    const std::optional<Message> strike = Decode(EncodeStrike(5, 9));
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->kind, MessageKind::Strike);
    EXPECT_EQ(strike->column, 5);
    EXPECT_EQ(strike->row, 9);
    EXPECT_EQ(strike->length, 3u);

    for (bool loss : {false, true}) {
        // The two aircraft differ in cell and orientation, so swapped or mixed-up fields would
        // show.
        const std::optional<Message> over = Decode(EncodeRoundOver(kDown5, kRight40, loss));
        ASSERT_TRUE(over);
        EXPECT_EQ(over->kind, MessageKind::RoundOver);
        EXPECT_EQ(over->length, loss ? 8u : 7u);
        EXPECT_EQ(over->lossFlag, loss);
        ASSERT_TRUE(over->layout);
        EXPECT_EQ((*over->layout)[0], kDown5);
        EXPECT_EQ((*over->layout)[1], kRight40);
    }

    const struct {
        std::string bytes;
        MessageKind kind;
    } simple[] = {{"1", MessageKind::Start}, {"3", MessageKind::HeadHit}, {"4", MessageKind::BodyHit},
                  {"5", MessageKind::Miss}};
    for (const auto& c : simple) {
        const std::optional<Message> m = Decode(c.bytes);
        ASSERT_TRUE(m) << c.bytes;
        EXPECT_EQ(m->kind, c.kind) << c.bytes;
        EXPECT_EQ(m->length, 1u);
    }
}

TEST(Wire, ChatCarriesItsBytesUntouched) {
    // "你好" in GBK: two bytes a character; a line break as CR LF.
    const std::string text = "\xc4\xe3\xba\xc3\r\nok";
    const std::optional<Message> chat = Decode(EncodeChat(text));
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->kind, MessageKind::Chat);
    EXPECT_EQ(chat->text, text);
    // The length counts the leading 9 as well: eight bytes of text give 9.
    EXPECT_EQ(chat->length, 1 + text.size());

    const std::optional<Message> empty = Decode("9");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->kind, MessageKind::Chat);
    EXPECT_EQ(empty->text, "");
}

// Strike digits run from 1 to 9, so a 0 in either place is refused; the colon is the character
// just after 9 and catches a loose upper bound.
TEST(Wire, UnknownKindsAndBadStrikesAreNoMessage) {
    for (const std::string& bytes :
         {std::string(), std::string("6"), std::string("7"), std::string("8"), std::string("a"),
          std::string("\xce\xd2"), std::string(1, '\0'), std::string("2"), std::string("25"),
          std::string("205"), std::string("250"), std::string("2a5"), std::string("25:"), std::string("2 5")})
        EXPECT_FALSE(Decode(bytes)) << '"' << bytes << '"';
}

TEST(Wire, RoundOverOfAnyLengthDecodesAndRevealsOnlyALegalLayout) {
    const struct {
        std::string bytes;
        bool layout;
        bool loss;
    } cases[] = {
        {"0761311", true, false},
        {"07613110", true, true},
        {"0", false, false},
        {"076131", false, false},        // short: no layout
        {"0761311000", true, false},     // long: the first seven still name the layout
        {"0811311", false, false},       // head cell above 80
        {"0765311", false, false},       // orientation 5
        {"0760311", false, false},       // orientation 0
        {"0001311", false, false},       // aircraft 1 off the bottom edge
        {"0761761", false, false},       // both on the same cells
        {"0761671", false, false},       // overlapping
        {"07a1311", false, false},       // not digits
        {"0-11311", false, false},
    };
    for (const auto& c : cases) {
        const std::optional<Message> m = Decode(c.bytes);
        ASSERT_TRUE(m) << c.bytes;
        EXPECT_EQ(m->kind, MessageKind::RoundOver) << c.bytes;
        // A round over takes in all the bytes it was given, even when its layout is refused.
        EXPECT_EQ(m->length, c.bytes.size()) << c.bytes;
        EXPECT_EQ(m->layout.has_value(), c.layout) << c.bytes;
        // Only the eight-byte case is a loss; ten bytes ending in zeros are not.
        EXPECT_EQ(m->lossFlag, c.loss) << c.bytes;
    }
}

}  // namespace
}  // namespace kestrova::net

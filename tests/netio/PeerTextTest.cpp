// Names and TXT values from other copies: cleaned and capped before they are shown.
#include "netio/PeerText.h"

#include <gtest/gtest.h>

namespace kestrova::netio {
namespace {

// what is not part of the input; it only names the case in a failure message.
struct ShownCase {
    const char* what;
    QByteArray raw;
    QString shown;
};

class ShownTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTest, CleansAndCaps) {
    const QString got = PeerText::Shown(GetParam().raw);
    EXPECT_EQ(got, GetParam().shown) << GetParam().what;
    // Checked for each case in bytes of UTF-8, not in characters, since the limit is one of
    // encoded length.
    EXPECT_LE(got.toUtf8().size(), PeerText::kMaxNameBytes) << GetParam().what;
}

// The limit is 63 bytes and the cut falls between whole characters: 62 letters and a three-byte
// character make 65, so only the 62 stay; 60 letters and a four-byte emoji make 64, so the emoji
// goes; 30 wide characters shrink to 21, exactly 63. Literals are split after some escapes because
// a hex escape would swallow a following letter such as b. The cases are numbered, since test
// names may not contain blanks.
INSTANTIATE_TEST_SUITE_P(
    Hostile, ShownTest,
    ::testing::Values(
        ShownCase{"plain", "王小明 @ desk", QStringLiteral("王小明 @ desk")},
        ShownCase{"terminal escapes and a newline", "Evil\x07\x1b[2J\nName\x7f", QStringLiteral("Evil[2JName")},
        ShownCase{"only controls", "\x01\x02\t\r\n", QString()},
        ShownCase{"empty", "", QString()},
        ShownCase{"blanks at the ends", "  \x01 padded \x02 ", QStringLiteral("padded")},
        ShownCase{"C1 next line", "a\xc2\x85" "b", QStringLiteral("ab")},
        ShownCase{"invalid UTF-8", "ab\xff\xfe" "cd\xc0\xaf", QStringLiteral("abcd")},
        ShownCase{"cut-off sequence at the end", "ab\xe4\xb8", QStringLiteral("ab")},
        ShownCase{"right-to-left override", "\xe2\x80\xae" "lave", QStringLiteral("lave")},
        ShownCase{"line separator", "one\xe2\x80\xa8two", QStringLiteral("onetwo")},
        ShownCase{"too long", QByteArray(100, 'a'), QString(63, u'a')},
        ShownCase{"never half a character", QByteArray(62, 'a') + "王", QString(62, u'a')},
        ShownCase{"never half an emoji", QByteArray(60, 'a') + "\xf0\x9f\x98\x80", QString(60, u'a')},
        ShownCase{"wide characters", QString(30, u'王').toUtf8(), QString(21, u'王')}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PeerText, TxtValuesCountOnlyAsAShortPlainVersion) {
    // 0 means no usable version. The key ignores case, and the first v entry counts even if
    // another follows. The last row gives its length as 5 so that the null and the 7 behind it are
    // part of the value, which must then be refused and not read as 1.
    const std::vector<std::pair<QList<QByteArray>, int>> cases = {
        {{"v=1"}, 1},
        {{"V=2"}, 2},
        {{"txtvers=9", "v=3"}, 3},
        {{"v=1", "v=2"}, 1},
        {{"v=65535"}, 65535},
        {{}, 0},
        {{"v"}, 0},
        {{"v="}, 0},
        {{"v=abc"}, 0},
        {{"v=-1"}, 0},
        {{"v=+1"}, 0},
        {{"v=0"}, 0},
        {{"v=65536"}, 0},
        {{"v=" + QByteArray(33, '1')}, 0},
        {{"vv=1"}, 0},
        {{QByteArray("v=1\0" "7", 5)}, 0},
    };
    // value(0) gives an empty array for the case without items, where indexing would be out of
    // range.
    for (const auto& [items, version] : cases) 
        EXPECT_EQ(PeerText::VersionFromTxt(items), version) << items.value(0).toStdString();
}

TEST(PeerText, PlayerNameIsTheFullNameElseTheLogin) {
    // Only the part before the first comma is the name. If it is empty, or nothing is left of it
    // after cleaning, the login takes its place.
    EXPECT_EQ(PeerText::PlayerName("王小明,Room 1,,", "wxm"), QStringLiteral("王小明"));
    EXPECT_EQ(PeerText::PlayerName("", "wxm"), QStringLiteral("wxm"));
    EXPECT_EQ(PeerText::PlayerName(",,,", "wxm"), QStringLiteral("wxm"));
    EXPECT_EQ(PeerText::PlayerName("\x1b\x07", "wxm"), QStringLiteral("wxm"));
}

TEST(PeerText, InstanceNameFitsALabelAndKeepsTheHost) {
    EXPECT_EQ(PeerText::InstanceName(QStringLiteral("王小明"), QStringLiteral("desk.example.org")),
              QStringLiteral("王小明 @ desk"));
    // " @ desk" takes 7 of the 63 bytes and leaves 56, room for 18 characters of three bytes: 61
    // in all, hence the lower bound of two below the limit.
    const QString longPlayer = PeerText::InstanceName(QString(100, u'王'), QStringLiteral("desk"));
    EXPECT_TRUE(longPlayer.endsWith(QStringLiteral("王 @ desk"))) << longPlayer.toStdString();
    EXPECT_LE(longPlayer.toUtf8().size(), PeerText::kMaxNameBytes);
    EXPECT_GE(longPlayer.toUtf8().size(), PeerText::kMaxNameBytes - 2);
    // Letters of one byte leave no such gap, so the name fills the limit exactly.
    const QString longHost = PeerText::InstanceName(QStringLiteral("a"), QString(100, u'h'));
    EXPECT_EQ(longHost.toUtf8().size(), PeerText::kMaxNameBytes);
    // With either part empty, the other stands alone without the separator.
    EXPECT_EQ(PeerText::InstanceName(QString(), QStringLiteral("desk")), QStringLiteral("desk"));
    EXPECT_EQ(PeerText::InstanceName(QStringLiteral("wxm"), QString()), QStringLiteral("wxm"));
}

}  // namespace
}  // namespace kestrova::netio

// Reading pictures from files in every state they may be found in: a good
// file gives its picture; anything else gives none, and silence.
#include "gui/widgets/PictureFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace kestrova::gui {
namespace {

QByteArray Encoded(const char* format) {
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) image.setPixel(x, y, qRgb(x * 6, y * 8, (x + y) * 3));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A BMP header that claims 30000 x 30000 pixels of 24 bits, with no pixels after it.
QByteArray HugeBmpHeader() {
    QByteArray h(54, '\0');
    auto put32 = [&h](int at, quint32 v) { for (int i = 0; i < 4; ++i) h[at + i] = char((v >> (8 * i)) & 0xFF); };
    h[0] = 'B';
    h[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 30000);
    put32(22, 30000);
    h[26] = 1;
    h[28] = 24;
    return h;
}

// Runs f with stderr caught; returns what was written there.
std::string Stderr(const std::function<void()>& f) {
    std::fflush(stderr);
    char name[] = "/tmp/kestrova-stderr-XXXXXX";
    const int catcher = ::mkstemp(name);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(catcher, STDERR_FILENO);
    f();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text;
    ::lseek(catcher, 0, SEEK_SET);
    char buf[512];
    for (ssize_t n; (n = ::read(catcher, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(catcher);
    ::unlink(name);
    return text;
}

struct FileCase {
    const char* name;
    std::function<void(const QString& path)> make;
    std::optional<QSize> picture;  // the size read, or none
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Flipped(QByteArray bytes, qsizetype at) {
    bytes[at] = char(bytes[at] ^ 0x5A);
    return bytes;
}

const FileCase kFiles[] = {
    {"WholePng", [](const QString& p) { Write(p, Encoded("PNG")); }, QSize(40, 30)},
    {"WholeBmp", [](const QString& p) { Write(p, Encoded("BMP")); }, QSize(40, 30)},
    {"Missing", [](const QString&) {}, std::nullopt},
    {"FolderNamedLikeAPicture", [](const QString& p) { QDir().mkpath(p); }, std::nullopt},
    {"Empty", [](const QString& p) { Write(p, {}); }, std::nullopt},
    {"Garbage", [](const QString& p) { Write(p, QByteArray(3000, '\x37')); }, std::nullopt},
    {"PngCutShort", [](const QString& p) { Write(p, Encoded("PNG").left(Encoded("PNG").size() / 2)); }, std::nullopt},
    {"PngWithoutItsEnd", [](const QString& p) { Write(p, Encoded("PNG").chopped(12)); }, std::nullopt},
    {"PngWithADamagedByte", [](const QString& p) { Write(p, Flipped(Encoded("PNG"), Encoded("PNG").size() - 20)); },
     std::nullopt},
    {"BmpHeaderClaims30000x30000", [](const QString& p) { Write(p, HugeBmpHeader()); }, std::nullopt},
};

class PictureFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(PictureFileTest, GivesThePictureOrNothingAndSaysNothing) {
    const FileCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bmp/picture.png"));
    QDir().mkpath(dir.filePath(QStringLiteral("bmp")));
    c.make(path);
    QImage image;
    QPixmap pixmap;
    EXPECT_EQ(Stderr([&] {
                  image = ReadPicture(path);
                  pixmap = ReadPixmap(path);
              }),
              "");
    if (c.picture) {
        EXPECT_EQ(image.size(), *c.picture);
        EXPECT_EQ(pixmap.size(), *c.picture);
    } else {
        EXPECT_TRUE(image.isNull());
        EXPECT_TRUE(pixmap.isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureFileTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngIsWholeTest, NeedsTheSignatureEveryChecksumAndTheEndChunk) {
    const QByteArray png = Encoded("PNG");
    EXPECT_TRUE(PngIsWhole(png));
    EXPECT_FALSE(PngIsWhole(png.mid(1)));
    EXPECT_FALSE(PngIsWhole(png.chopped(1)));
    EXPECT_FALSE(PngIsWhole(Flipped(png, 8 + 8 + 3)));  // inside the header chunk
    EXPECT_FALSE(PngIsWhole(QByteArray("\x89PNG\r\n\x1a\n", 8)));
}

}  // namespace
}  // namespace kestrova::gui

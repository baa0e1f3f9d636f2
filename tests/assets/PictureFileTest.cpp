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

// Gives the bytes of a complete image file in the named format. The colours change with both x and
// y, so the picture is not one flat area.
QByteArray Encoded(const char* format, int w = 40, int h = 30) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 6 % 256, y * 8 % 256, (x + y) * 3 % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A BMP header that claims 30000 x 30000 pixels of 24 bits, with no pixels after it.
QByteArray HugeBmpHeader() {
    // 54 bytes are the 14 of the file header and the 40 of the info header. The fields not set
    // below stay zero.
    QByteArray h(54, '\0');
    // BMP numbers are little-endian: 30000 is 0x7530 and is stored as 30 75 00 00.
    auto put32 = [&h](int at, quint32 v) { for (int i = 0; i < 4; ++i) h[at + i] = char((v >> (8 * i)) & 0xFF); };
    h[0] = 'B';
    h[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    // Width and height. At 3 bytes a pixel they promise 2,700,000,000 bytes of pixels, so a reader
    // that allocates before checking the file's length would ask for all of it.
    put32(18, 30000);
    put32(22, 30000);
    // Planes and bits per pixel are 16-bit fields; the low byte is enough because the high one is
    // already zero.
    h[26] = 1;
    h[28] = 24;
    return h;
}

// Runs f with stderr caught; returns what was written there.
std::string Stderr(const std::function<void()>& f) {
    // The redirection works on the file descriptor, so output from C libraries is caught as well
    // as Qt's. Flushing first sends text already buffered to the real stderr, where it belongs;
    // the flush after f pushes f's own text into the file before the descriptor is put back.
    std::fflush(stderr);
    // mkstemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/kestrova-stderr-XXXXXX";
    const int catcher = ::mkstemp(name);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(catcher, STDERR_FILENO);
    f();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // Writing left the file offset at the end, so it is moved back to the start before reading.
    std::string text;
    ::lseek(catcher, 0, SEEK_SET);
    char buf[512];
    // read gives 0 at the end of the file and -1 on an error; either ends the loop.
    for (ssize_t n; (n = ::read(catcher, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(catcher);
    ::unlink(name);
    return text;
}

struct FileCase {
    const char* name;
    // Puts the file into its state. It may also leave nothing at the path, or make a folder there.
    std::function<void(const QString& path)> make;
    std::optional<QSize> picture;  // the size read, or none
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// ASSERT_TRUE needs a function returning void and leaves only Write, not the test that called it.
// The file is flushed and closed when f goes out of scope.
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Works on its own copy. XOR with a nonzero mask always changes the byte, whatever it held.
QByteArray Flipped(QByteArray bytes, qsizetype at) {
    bytes[at] = char(bytes[at] ^ 0x5A);
    return bytes;
}

// WholeBmp is stored under a .png name, so the content and not the suffix must pick the decoder.
// PngWithoutItsEnd loses exactly the end chunk: 4 bytes of length, 4 of type, no data and 4 of
// checksum make 12. In PngWithADamagedByte, 20 bytes from the end skips those 12 and the 4 of the
// checksum before them, and so lands in the data of the preceding chunk.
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
    // Only the folder is made here; whether anything exists at the path itself is left to the
    // case.
    QDir().mkpath(dir.filePath(QStringLiteral("bmp")));
    c.make(path);
    QImage image;
    QPixmap pixmap;
    // Both readers run inside the capture, and their results are kept by reference for the checks
    // that follow.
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

// Only a dot inside the file name, and not at its start, begins a suffix: the one in "a.b/picture"
// belongs to the folder, and ".hidden" has no suffix. With several dots the last one counts. Scale
// 1 leaves the name as it is.
TEST(ScaledPictureFileTest, PutsTheScaleBeforeTheSuffix) {
    const std::pair<const char*, const char*> names[] = {
        {"/opt/x/bmp/first.bmp", "/opt/x/bmp/first@2x.bmp"},
        {"bmp/Command14.png", "bmp/Command14@2x.png"},
        {"first.bmp", "first@2x.bmp"},
        {"a.b/picture", "a.b/picture@2x"},
        {"bmp/.hidden", "bmp/.hidden@2x"},
        {"bmp/end.tar.bmp", "bmp/end.tar@2x.bmp"},
    };
    for (const auto& [plain, sharp] : names)
        EXPECT_EQ(ScaledPictureFile(QString::fromLatin1(plain), 2), QString::fromLatin1(sharp)) << plain;
    EXPECT_EQ(ScaledPictureFile(QStringLiteral("bmp/first.bmp"), 1), QStringLiteral("bmp/first.bmp"));
}

// A picture of 40 x 30 beside its @2x file in some state, read for a screen
// of some device pixel ratio.
struct SharpCase {
    const char* name;
    std::function<void(const QString& path)> makeSharp;
    qreal screenRatio;
    qreal ratioRead;  // 2: the @2x file was taken
};

void PrintTo(const SharpCase& c, std::ostream* os) { *os << c.name; }

// A ratio of 1.5 already takes the @2x file, while 1.0 leaves even a good one alone. The file must
// measure exactly 80 x 60, twice the plain picture, so 82 x 60 is turned down. A missing, cut or
// unreadable file falls back to the plain one.
const SharpCase kSharp[] = {
    {"TakenAtRatio2", [](const QString& p) { Write(p, Encoded("PNG", 80, 60)); }, 2.0, 2.0},
    {"TakenBetweenRatios", [](const QString& p) { Write(p, Encoded("BMP", 80, 60)); }, 1.5, 2.0},
    {"LeftAtRatio1", [](const QString& p) { Write(p, Encoded("PNG", 80, 60)); }, 1.0, 1.0},
    {"Missing", [](const QString&) {}, 2.0, 1.0},
    {"CutShort", [](const QString& p) { const QByteArray png = Encoded("PNG", 80, 60);
         Write(p, png.left(png.size() / 2));
     }, 2.0, 1.0},
    {"Garbage", [](const QString& p) { Write(p, QByteArray(3000, '\x37')); }, 2.0, 1.0},
    {"NotTwiceTheSize", [](const QString& p) { Write(p, Encoded("PNG", 82, 60)); }, 2.0, 1.0},
};

class SharpPictureFileTest : public ::testing::TestWithParam<SharpCase> {};

TEST_P(SharpPictureFileTest, TakesTheSharpFileOnlyWhenItFitsAndSaysNothing) {
    const SharpCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    // The plain picture is whole in every case, so there is always something to fall back on.
    Write(path, Encoded("PNG"));
    c.makeSharp(dir.filePath(QStringLiteral("picture@2x.png")));
    QImage image;
    QPixmap pixmap;
    EXPECT_EQ(Stderr([&] {
                  image = ReadPicture(path, c.screenRatio);
                  pixmap = ReadPixmap(path, c.screenRatio);
              }),
              "");
    EXPECT_EQ(image.devicePixelRatio(), c.ratioRead);
    // In pixels this is 80 x 60 for the sharp file and 40 x 30 for the plain one; divided by the
    // ratio, both come to 40 x 30 units.
    EXPECT_EQ(image.size(), QSize(40, 30) * c.ratioRead);
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(40, 30)) << "the same size in units";
    EXPECT_EQ(pixmap.devicePixelRatio(), c.ratioRead);
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(40, 30));
}

INSTANTIATE_TEST_SUITE_P(Pictures, SharpPictureFileTest, ::testing::ValuesIn(kSharp),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngIsWholeTest, NeedsTheSignatureEveryChecksumAndTheEndChunk) {
    const QByteArray png = Encoded("PNG");
    EXPECT_TRUE(PngIsWhole(png));
    EXPECT_FALSE(PngIsWhole(png.mid(1)));
    EXPECT_FALSE(PngIsWhole(png.chopped(1)));
    // 8 bytes of signature, 4 of length and 4 of type put the chunk's data at 16, so 19 is the low
    // byte of the width. 40 becomes 114, still a plausible width, and only the checksum gives it
    // away.
    EXPECT_FALSE(PngIsWhole(Flipped(png, 8 + 8 + 3)));  // inside the header chunk
    // The signature alone, with no chunk after it. The length is passed so that the array holds
    // exactly these 8 bytes.
    EXPECT_FALSE(PngIsWhole(QByteArray("\x89PNG\r\n\x1a\n", 8)));
}

}  // namespace
}  // namespace kestrova::gui

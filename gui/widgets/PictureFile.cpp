/*
 * Reads picture files, giving a null image for whatever fails a check. The plain ReadPicture loads
 * the whole file, checks format, PNG chunks and size, and only then decodes. The overload with a
 * ratio tries the scaled file first and falls back to the plain one. The ReadPixmap functions wrap
 * these and turn a null image into a null pixmap.
 */
#include "PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <array>

namespace kestrova::gui {

namespace {
// No picture of the game comes near this; beyond it, a header is lying.
constexpr int kLargestSide = 8192;

// Table-driven CRC-32 as PNG uses it. The table is built on the first call and then shared; each
// entry is the remainder for one byte value.
quint32 Crc32(const char* data, qsizetype size) {
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i) c = table[(c ^ static_cast<quint8>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
}  // namespace

bool PngIsWhole(const QByteArray& data) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (!data.startsWith(QByteArray(kSignature, 8))) return false;
    qsizetype at = 8;
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum, so 12 besides the data.
    // A first chunk with 13 data bytes starts at 8 and the next at 33.
    while (at + 12 <= data.size()) {
        const quint32 length = qFromBigEndian<quint32>(data.constData() + at);
        // The loop condition keeps this subtraction from going negative. Comparing the length with
        // what remains, before using it, keeps the reads below inside the data.
        if (length > static_cast<quint32>(data.size() - at - 12)) return false;
        const char* type = data.constData() + at + 4;
        const quint32 crc = qFromBigEndian<quint32>(type + 4 + length);
        // The checksum covers the type and the data but not the length field.
        if (Crc32(type, 4 + length) != crc) return false;
        // Bytes after the end chunk are not looked at. Running out of data before it counts as a
        // failure.
        if (QByteArray(type, 4) == "IEND") return true;
        at += 12 + length;
    }
    return false;
}

namespace {
// The picture's size from its header, without decoding it; invalid when the
// file does not read as a picture.
QSize HeaderSize(const QString& path) {
    QImageReader reader(path);
    // The format is judged by the bytes, so a wrong suffix does not matter.
    reader.setDecideFormatFromContent(true);
    return reader.canRead() ? reader.size() : QSize();
}
}  // namespace

QImage ReadPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray data = file.readAll();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) return {};
    if (reader.format() == "png" && !PngIsWhole(data)) return {};
    const QSize size = reader.size();
    // The size comes from the header, so an oversized picture is refused before read() allocates
    // its pixels.
    if (!size.isValid() || size.width() > kLargestSide || size.height() > kLargestSide) return {};
    return reader.read();
}

QPixmap ReadPixmap(const QString& path) {
    const QImage image = ReadPicture(path);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

int PictureScale(qreal devicePixelRatio) { return devicePixelRatio > 1.0 ? 2 : 1; }

QString ScaledPictureFile(const QString& path, int scale) {
    if (scale == 1) return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // In "bmp.d/first" the last dot lies before the slash, and in "bmp/.first" right after it;
    // both get "@2x" at the end.
    if (dot <= slash + 1) dot = path.size();  // no suffix, or a name that only starts with a dot
    return path.left(dot) + QStringLiteral("@%1x").arg(scale) + path.mid(dot);
}

QImage ReadPicture(const QString& path, qreal devicePixelRatio) {
    const int scale = PictureScale(devicePixelRatio);
    if (scale > 1) {
        QImage sharp = ReadPicture(ScaledPictureFile(path, scale));
        // A variant that does not match its picture would change the layout.
        const QSize units = HeaderSize(path);
        // A 56x55 picture accepts only a 112x110 variant. If the plain file's size cannot be read,
        // there is nothing to compare and the variant is taken as it is.
        if (!sharp.isNull() && (!units.isValid() || sharp.size() == units * scale)) {
            sharp.setDevicePixelRatio(scale);
            return sharp;
        }
    }
    return ReadPicture(path);
}

QPixmap ReadPixmap(const QString& path, qreal devicePixelRatio) {
    const QImage image = ReadPicture(path, devicePixelRatio);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

}  // namespace kestrova::gui

#pragma once
// Reads a picture from beside the program. A file that cannot be read (none,
// a folder, empty, garbage, cut short, absurdly large) gives a null picture
// and says nothing on the console: the screen is then plain where it would
// have shown it.
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace kestrova::gui {

QImage ReadPicture(const QString& path);
QPixmap ReadPixmap(const QString& path);

// Every chunk of a PNG file whole, with its checksum right, up to its end
// chunk. The PNG decoder prints its own errors straight to stderr, so a file
// is checked before it is decoded.
bool PngIsWhole(const QByteArray& data);

}  // namespace kestrova::gui

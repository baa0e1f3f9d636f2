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

// The pixels per unit of the pictures for a screen of that device pixel
// ratio: 2 above a ratio of 1, else 1.
int PictureScale(qreal devicePixelRatio);
// The file of a picture at a scale: "bmp/first@2x.bmp" for "bmp/first.bmp"
// at 2, the path itself at 1.
QString ScaledPictureFile(const QString& path, int scale);
// The picture for a screen of that device pixel ratio: at scale 2 its @2x
// file beside it, with devicePixelRatio 2, when that one reads and has twice
// the picture's size; else the file itself. Sizes in units stay the same.
QImage ReadPicture(const QString& path, qreal devicePixelRatio);
QPixmap ReadPixmap(const QString& path, qreal devicePixelRatio);

// Every chunk of a PNG file whole, with its checksum right, up to its end
// chunk. The PNG decoder prints its own errors straight to stderr, so a file
// is checked before it is decoded.
bool PngIsWhole(const QByteArray& data);

}  // namespace kestrova::gui

#pragma once
// The game's pictures.
#include <QImage>
#include <QString>

namespace artgen {

QImage SplashPicture();                        // 485 x 362, bmp/first.bmp
QImage ClosingPicture();                       // 542 x 406, bmp/end.bmp
QImage MenuPanel(int which);                   // 800 x 600, 0 main, 1 single-player, 2 network
QImage MenuButton(const QString& label, bool back);  // 128 x 31 with transparency
QImage BlueTile();                             // bmp/blue.bmp, seamless
QImage SandTile();                             // bmp/sha.bmp, seamless
QImage AppIcon(int size);                      // size x size, the application icon

}  // namespace artgen

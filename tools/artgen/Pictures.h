#pragma once
// The game's pictures, drawn in their own units at scale pixels per unit:
// scale 1 for the files themselves, 2 for their @2x variants.
#include <QImage>
#include <QString>

namespace artgen {

QImage SplashPicture(int scale);               // 485 x 362, bmp/first.bmp
QImage ClosingPicture(int scale);              // 542 x 406, bmp/end.bmp
QImage MenuPanel(int which, int scale);        // 800 x 600, 0 main, 1 single-player, 2 network
QImage MenuButton(const QString& label, bool back, int scale);  // 128 x 31 with transparency
QImage BlueTile(int scale);                    // bmp/blue.bmp, seamless
QImage SandTile(int scale);                    // bmp/sha.bmp, seamless
QImage AppIcon(int size);                      // size x size, the application icon

}  // namespace artgen

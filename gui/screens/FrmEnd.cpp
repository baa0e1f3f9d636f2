/*
 * Shows the closing picture with a blinds effect and then ends the program. Two timers run
 * independently: one widens the strips copied from picture_ onto the canvas of area_, the other
 * counts down the life of the screen. The strips are redrawn from the total width reached so far,
 * so they can be restored at any time after the picture is reloaded.
 */
#include "FrmEnd.h"

#include "Screens.h"

#include "gui/widgets/Decoration.h"
#include "gui/widgets/PictureFile.h"
#include "gui/widgets/PictureScaleWatch.h"
#include "gui/widgets/PictureSizes.h"
#include "gui/widgets/ProgramFiles.h"
#include "gui/widgets/Sound.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestrova::gui {

FrmEnd::FrmEnd(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmEnd"));
    setWindowTitle(QStringLiteral("Kestrova"));
    setFixedSize(548, 408);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(10, 22, 48));
    setPalette(pal);
    setAutoFillBackground(true);

    // On opening: end music, the picture at the top-left corner, centre,
    // counter 1, wipe width 0.
    EndMusicOn();
    holder_ = new QLabel(this);
    holder_->setObjectName(QStringLiteral("Picture1"));
    holder_->setGeometry(0, 0, pictures::kClosing.width, pictures::kClosing.height);
    holder_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area_ = new WipeArea(QSize(542, 403), this);
    area_->move(0, 0);
    area_->raise();
    // Needs both holder_ and area_, so it comes after they are created.
    LoadPicture(devicePixelRatioF());
    // On a screen of another pixel ratio: the picture in its pixels, and the
    // strips wiped so far copied again from it.
    WatchPictureScale(this, [this](qreal ratio) {
        LoadPicture(ratio);
        CopyStrips();
    });
    CentreOnDisplay(this);
    endCounter_ = 1;
    wipeWidth_ = 0.0f;

    wipeTimer_.setInterval(200);
    connect(&wipeTimer_, &QTimer::timeout, this, &FrmEnd::BlindsWipe);
    wipeTimer_.start();
    endTimer_.setInterval(250);
    connect(&endTimer_, &QTimer::timeout, this, &FrmEnd::EndTick);
    endTimer_.start();
}

// Clears the canvas as well, so a reload during the wipe has to be followed by CopyStrips.
void FrmEnd::LoadPicture(qreal ratio) {
    picture_ = ReadPicture(ProgramFile(QStringLiteral("bmp/end.bmp")), ratio).convertToFormat(QImage::Format_RGB32);
    holder_->setPixmap(QPixmap::fromImage(picture_));
    area_->ClearCanvas(picture_.isNull() ? 1 : qRound(picture_.devicePixelRatio()));
}

void FrmEnd::BlindsWipe() {
    // Each tick adds a tenth of a strip's width. At a width of 542 that is 2.71 against strips of
    // 27.1, so the picture is complete after 10 ticks, or about 2 seconds.
    wipeWidth_ = wipeWidth_ + static_cast<float>(area_->width()) / 200.0f;
    CopyStrips();
}

void FrmEnd::CopyStrips() {
    const int w = area_->width();
    const int h = area_->height();
    // Strips in units; the picture is copied in its own pixels.
    const int s = qRound(picture_.devicePixelRatio());
    const int pictureWidth = picture_.width() / s;
    const int pictureHeight = picture_.height() / s;
    QImage& canvas = area_->Canvas();
    QPainter p(&canvas);
    for (int i = 0; i <= 20; ++i) {
        // At a width of 542, strip 1 starts at 27.1; after one tick it ends at 29.81 and covers
        // columns 27 to 29. Strip 20 would start at 542, the right edge, and is skipped. A null
        // picture has width 0, so every strip is skipped.
        const float left = static_cast<float>(i) * static_cast<float>(w) / 20.0f;
        // Whole pixels touched by the strip [left, left + wipe width).
        const int x0 = static_cast<int>(std::floor(left));
        int x1 = static_cast<int>(std::ceil(left + wipeWidth_));
        if (x0 >= pictureWidth || x0 >= w) continue;  // outside the picture: skipped
        x1 = std::min({x1, pictureWidth, w});
        const int rows = std::min(h, pictureHeight);
        if (x1 <= x0 || rows <= 0) continue;
        p.drawImage(QPoint(x0, 0), picture_, QRect(x0 * s, 0, (x1 - x0) * s, rows * s));
    }
    // The painter has to release the canvas before the area repaints from it.
    p.end();
    area_->update();
}

// Refuses close requests, so the screen stays until EndTick ends the program.
void FrmEnd::closeEvent(QCloseEvent* event) { event->ignore(); }

void FrmEnd::EndTick() {
    if (ended_) return;
    endCounter_ = static_cast<std::int16_t>(endCounter_ + 1);
    // The counter starts at 1 and passes 12 on the twelfth tick, 12 * 250 ms = 3 seconds after
    // opening and so after the wipe is complete.
    if (endCounter_ > 12) {
        // Set before the calls below, so a tick delivered while they run cannot end the program
        // twice.
        ended_ = true;
        wipeTimer_.stop();
        endTimer_.stop();
        EndMusicOff();
        Screens::Instance().EndProgram();
    }
}

}  // namespace kestrova::gui

/*
 * Paints a splash from an off-screen canvas and hands over to the main menu. A one-second timer
 * starts the reveal, which draws on the canvas column by column and lets events in between
 * columns, so a click, a key or a close can arrive halfway through. The flags revealing_, clicked_
 * and closed_ settle which route does the hand-over, and menuHandedOver in the shared Screens
 * object records that it has happened.
 */
#include "FrmFirst.h"

#include "Screens.h"

#include "gui/widgets/Decoration.h"
#include "gui/widgets/PictureFile.h"
#include "gui/widgets/PictureScaleWatch.h"
#include "gui/widgets/ProgramFiles.h"
#include "gui/widgets/Sound.h"
#include "gui/widgets/SplashReveal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace kestrova::gui {

FrmFirst::FrmFirst(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmFirst"));
    setWindowTitle(QStringLiteral("Kestrova"));
    setFixedSize(484, 363);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    setPalette(pal);
    setAutoFillBackground(true);
    // paintEvent covers the window with the opaque canvas, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    holder_ = new QLabel(this);  // hidden, only read
    holder_->setObjectName(QStringLiteral("Picture1"));
    holder_->hide();
    // Needs the fixed size set above, because the canvas takes its dimensions from size().
    LoadPicture(devicePixelRatioF());
    // On a screen of another pixel ratio before the reveal: its picture, and
    // a blank canvas of its pixels. Once the fan has begun the splash ends
    // soon, at the pixels it began with.
    WatchPictureScale(this, [this](qreal ratio) {
        if (!revealing_ && columnsDrawn_ == 0 && !clicked_) LoadPicture(ratio);
    });

    // Opening the screen.
    CentreOnDisplay(this);
    Screens& screens = Screens::Instance();
    // The flag lives in Screens and not in the window, so a second splash would not start the
    // music again.
    if (!screens.startMusicStarted) {
        StartMusicOn();
        screens.startMusicStarted = true;
    }
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &FrmFirst::Tick);
    timer_.start();
}

void FrmFirst::LoadPicture(qreal ratio) {
    picture_ = ReadPicture(ProgramFile(QStringLiteral("bmp/first.bmp")), ratio).convertToFormat(QImage::Format_RGB32);
    if (!picture_.isNull()) {
        holder_->setPixmap(QPixmap::fromImage(picture_));
        holder_->resize(picture_.deviceIndependentSize().toSize());
    }
    // The canvas follows the picture's own ratio: at 2 it has 968 x 726 pixels and still measures
    // 484 x 363 in window units. Without a picture it stays at 1.
    const int scale = picture_.isNull() ? 1 : qRound(picture_.devicePixelRatio());
    canvas_ = QImage(size() * scale, QImage::Format_RGB32);
    canvas_.setDevicePixelRatio(scale);
    canvas_.fill(QColor::fromRgb(kBackground));
}

void FrmFirst::Tick() {
    if (revealing_ || closed_) return;  // the reveal's own event breaks may deliver another tick
    revealing_ = true;
    // Events handled during the reveal may destroy this window. The guard then turns null, and no
    // member may be touched after that.
    QPointer<FrmFirst> self(this);
    SplashRevealHooks hooks;
    hooks.betweenColumns = [&self] {
        QCoreApplication::processEvents();
        // False asks the reveal to stop; self is tested first because clicked_ can't be read once
        // the window is gone.
        return self && !self->clicked_;
    };
    hooks.columnDrawn = [this](int column) {
        ++columnsDrawn_;
        update();
        emit ColumnDrawn(column);
    };
    SplashReveal(canvas_, picture_, QPoint(485, 365), QPoint(0, 0), QColor::fromRgb(kBackground), hooks);
    if (!self) return;
    revealing_ = false;
    timer_.stop();
    if (clicked_) return;  // the click has handed over and closed the splash
    Screens& screens = Screens::Instance();
    if (!screens.menuHandedOver) {
        screens.OpenOrShow(ScreenId::frmBegin);
        screens.menuHandedOver = true;
    }
    CloseOnce();
}

void FrmFirst::Click() {
    if (closed_ || clicked_) return;
    // Set first, so that a reveal still on the call stack sees it at its next event break and Tick
    // returns without a second hand-over.
    clicked_ = true;
    timer_.stop();
    {
        QPainter p(&canvas_);
        p.drawImage(0, 0, picture_);
    }
    // Paints at once; update() would only queue the painting, and the splash closes a few lines
    // further on.
    repaint();
    Screens& screens = Screens::Instance();
    screens.menuHandedOver = true;
    screens.OpenOrShow(ScreenId::frmBegin);
    CloseOnce();
}

void FrmFirst::CloseOnce() {
    if (closed_) return;
    // Must come before close(), which delivers closeEvent straight away; with the flag still false
    // that handler would open the menu again.
    closed_ = true;
    close();
}

void FrmFirst::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        clicked_ = true;
        closed_ = true;
        timer_.stop();
        Screens& screens = Screens::Instance();
        screens.menuHandedOver = true;
        screens.OpenOrShow(ScreenId::frmBegin);
    }
    event->accept();
}

void FrmFirst::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas_);
}

void FrmFirst::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        Click();
        event->accept();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

void FrmFirst::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) Click();
    event->accept();
}

}  // namespace kestrova::gui

/*
 * Shows a fixed-size help page with one button that leads back to the screen that opened it. The
 * constructor lays the page out from `layout`, and paintEvent() draws the background under the
 * child widgets. Both ways out, the button through Return() and the window's close box through
 * closeEvent(), bring up the opener, and `returning_` keeps them from doing it twice.
 */
#include "HelpScreen.h"

#include "Fonts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace kestrova {

HelpScreen::HelpScreen(ScreenId self, ScreenId opener, const Layout& layout, const QString& text,
                       QWidget* parent)
    : QWidget(parent), self_(self), opener_(opener) {
    setObjectName(QString::fromUtf8(layout.screenName));
    setWindowTitle(QStringLiteral("帮助"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Comes before the layout below, which works from width() and height().
    setFixedSize(layout.size);

    const int margin = 22;
    const int buttonHeight = 30;
    int top = 16;
    // With a title the text starts at 16 + 44 = 60, without one at 16.
    if (layout.withTitle) {
        auto* title = new QLabel(QStringLiteral("帮助"), this);
        title->setObjectName(QStringLiteral("Label1"));
        title->setFont(LishuFont(18));
        QPalette pal = title->palette();
        pal.setColor(QPalette::WindowText, QColor(128, 128, 255));
        title->setPalette(pal);
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(margin, top, width() - 2 * margin, 40);
        top += 44;
    }

    text_ = new QLabel(this);
    text_->setObjectName(QString::fromUtf8(layout.textName));
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setFont(KaiFont(15, true));
    QPalette pal = text_->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 192, 0));
    text_->setPalette(pal);
    text_->setText(text);
    // For a height of 400 the text ends at 348, the rule of paintEvent() is drawn at 350 and the
    // button runs from 358 to 388.
    const int textBottom = height() - buttonHeight - 22;
    text_->setGeometry(margin, top, width() - 2 * margin, textBottom - top);

    back_ = new QPushButton(QStringLiteral("返回"), this);
    back_->setObjectName(QStringLiteral("Command1"));
    back_->setFont(SongFont(11));
    back_->setCursor(Qt::PointingHandCursor);
    back_->setGeometry((width() - 96) / 2, height() - buttonHeight - 12, 96, buttonHeight);
    back_->setDefault(true);
    connect(back_, &QPushButton::clicked, this, &HelpScreen::Return);

    // Load steps.
    CentreOnDisplay(this);
}

void HelpScreen::Return() {
    // Set before Close(), whose closeEvent() would otherwise ask for the opener again.
    returning_ = true;
    Screens::Instance().OpenOrShow(opener_);
    Screens::Instance().Close(self_);
}

void HelpScreen::closeEvent(QCloseEvent* event) {
    if (!returning_) Screens::Instance().OpenOrShow(opener_);
    event->accept();
}

void HelpScreen::paintEvent(QPaintEvent*) {
    // A pale parchment page with a thin green rule above the button.
    QPainter p(this);
    QLinearGradient page(0, 0, 0, height());
    page.setColorAt(0.0, QColor(252, 251, 242));
    page.setColorAt(1.0, QColor(238, 241, 226));
    p.fillRect(rect(), page);
    p.setPen(QColor(0, 160, 0, 90));
    // The 30 is the constructor's buttonHeight and has to change with it.
    const int ruleY = height() - 30 - 20;
    p.drawLine(18, ruleY, width() - 18, ruleY);
}

}  // namespace kestrova

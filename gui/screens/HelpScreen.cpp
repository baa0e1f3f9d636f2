#include "HelpScreen.h"

#include "gui/widgets/Fonts.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace kestrova::gui {

namespace {
constexpr int kMargin = 18;
constexpr int kButtonHeight = 30;
constexpr int kButtonGap = 10;   // between the rule and the button, and below it
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}  // namespace

QString HelpText::DisplayText() const {
    QString shown = text();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(13), QChar(10));
    return shown;
}

int HelpText::NeededHeight(int width) const {
    return QFontMetrics(font()).boundingRect(QRect(0, 0, width, 100000), kTextFlags, DisplayText()).height();
}

void HelpText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), kTextFlags, DisplayText());
}

HelpScreen::HelpScreen(ScreenId self, ScreenId opener, const Layout& layout, const QString& text,
                       QWidget* parent)
    : QWidget(parent), self_(self), opener_(opener) {
    setObjectName(QString::fromUtf8(layout.screenName));
    setWindowTitle(QStringLiteral("帮助"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    int top = 14;
    const int textWidth = layout.size.width() - 2 * kMargin;
    if (layout.withTitle) {
        auto* title = new QLabel(QStringLiteral("帮助"), this);
        title->setObjectName(QStringLiteral("Label1"));
        title->setFont(LishuFont(18));
        QPalette pal = title->palette();
        pal.setColor(QPalette::WindowText, QColor(128, 128, 255));
        title->setPalette(pal);
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(kMargin, top, textWidth, 36);
        top += 42;
    }

    text_ = new HelpText(this);
    text_->setObjectName(QString::fromUtf8(layout.textName));
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setFont(KaiFont(15, true));
    QPalette pal = text_->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 192, 0));
    text_->setPalette(pal);
    text_->setText(text);

    // The window keeps its width; it grows only when this machine's face
    // needs more lines than the text was written for.
    const int room = layout.size.height() - top - (2 * kButtonGap + kButtonHeight + 12);
    const int needed = text_->NeededHeight(textWidth);
    const int textHeight = std::max(room, needed);
    text_->setGeometry(kMargin, top, textWidth, textHeight);
    ruleY_ = top + textHeight + 6;
    setFixedSize(layout.size.width(), std::max(layout.size.height(), ruleY_ + 2 * kButtonGap + kButtonHeight));

    back_ = new QPushButton(QStringLiteral("返回"), this);
    back_->setObjectName(QStringLiteral("Command1"));
    back_->setFont(SongFont(11));
    back_->setCursor(Qt::PointingHandCursor);
    back_->setGeometry((width() - 96) / 2, height() - kButtonGap - kButtonHeight, 96, kButtonHeight);
    back_->setDefault(true);
    connect(back_, &QPushButton::clicked, this, &HelpScreen::Return);

    // Opening the screen.
    CentreOnDisplay(this);
}

void HelpScreen::Return() {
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
    p.drawLine(kMargin, ruleY_, width() - kMargin, ruleY_);
}

}  // namespace kestrova::gui

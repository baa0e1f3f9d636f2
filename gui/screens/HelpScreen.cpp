/*
 * Builds a help window from one HelpPage entry, working from top to bottom: optional heading,
 * text, rule, button. The height of the text decides where the rule lies and how tall the window
 * gets, so the button is placed last. Both ways out, the button and the close box, show the
 * opener, and returning_ keeps them from doing it twice.
 */
#include "HelpScreen.h"

#include "gui/widgets/Decoration.h"
#include "gui/widgets/Fit.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/HelpText.h"

#include <QCloseEvent>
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
}  // namespace

HelpScreen::HelpScreen(const HelpPage& page, QWidget* parent)
    : QWidget(parent), self_(page.self), opener_(page.opener) {
    setObjectName(QString::fromUtf8(page.name));
    setWindowTitle(QStringLiteral("帮助"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    int top = 14;
    const int textWidth = page.size.width() - 2 * kMargin;
    if (!page.heading.isEmpty()) {
        auto* title = new QLabel(page.heading, this);
        title->setObjectName(QStringLiteral("Label1"));
        title->setFont(LishuFont(18));
        QPalette pal = title->palette();
        pal.setColor(QPalette::WindowText, QColor(128, 128, 255));
        title->setPalette(pal);
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(kMargin, top, textWidth, 36);
        // The heading's 36 plus a gap of 6, so the text starts at 56 with a heading and at 14
        // without.
        top += 42;
    }

    auto* text = new HelpText(this);
    text->setObjectName(QString::fromUtf8(page.textName));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFont(KaiFont(15, true));
    QPalette pal = text->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 192, 0));
    text->setPalette(pal);
    text->setText(page.text);

    // The window keeps its width; it grows only when this machine's face
    // needs more lines than the text was written for.
    const int room = page.size.height() - top - (2 * kButtonGap + kButtonHeight + 12);
    // Asked after the font, wrapping and text are set, since the height depends on them. For the
    // 314-high general help, room is 314 - 56 - 62 = 196. If 240 is needed, the rule lies at 56 +
    // 240 + 6 = 302 and the window grows to 352; if 196 is enough, the rule lies at 258 and 314
    // stands.
    const int needed = text->NeededHeight(textWidth);
    const int textHeight = std::max(room, needed);
    text->setGeometry(kMargin, top, textWidth, textHeight);
    ruleY_ = top + textHeight + 6;
    setFixedSize(page.size.width(), std::max(page.size.height(), ruleY_ + 2 * kButtonGap + kButtonHeight));

    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("Command1"));
    back->setFont(SongFont(11));
    back->setCursor(Qt::PointingHandCursor);
    // Measured from the bottom edge, so it must follow setFixedSize.
    back->setGeometry((width() - 96) / 2, height() - kButtonGap - kButtonHeight, 96, kButtonHeight);
    back->setDefault(true);
    connect(back, &QPushButton::clicked, this, &HelpScreen::Return);

    // Opening the screen.
    CentreOnDisplay(this);
}

void HelpScreen::Return() {
    // Must be set before Close, so that a closeEvent arising from it does not show the opener a
    // second time.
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
    // The margin and ruleY_ are in the layout's own units, so both pass through Scaled before they
    // are used beside the window's present width.
    const int margin = Scaled(this, kMargin);
    const int rule = Scaled(this, ruleY_);
    p.drawLine(margin, rule, width() - margin, rule);
}

}  // namespace kestrova::gui

/*
 * Builds a fixed-size column of centred labels and keeps pointers to the two whose text changes
 * later, the score and the round line. The other labels are left to their Qt parent.
 */
#include "ScoreBlock.h"

#include "Fonts.h"
#include "ScreenLabels.h"

#include <QLabel>

namespace kestrova::gui {

ScoreBlock::ScoreBlock(const Lines& lines, int width, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ScoreBlock"));
    MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("比分"), SongFont(14, true), QRect(0, 0, width, 28));
    MakeLabel(this, QStringLiteral("Label4"), lines.sides, SongFont(12), QRect(0, lines.sidesTop, width, 24));
    score_ = MakeLabel(this, QStringLiteral("Label6"), QStringLiteral("0   ：  0"), SongFont(18, true),
                       QRect(0, lines.scoreTop, width, 34));
    // The colour is changed in a copy of the palette and reaches the label only through
    // setPalette.
    QPalette red = score_->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    score_->setPalette(red);
    MakeLabel(this, QStringLiteral("Label9"), QStringLiteral("本游戏采用19局10胜制"), SongFont(12),
              QRect(0, lines.ruleTop, width, 24));
    roundLine_ = MakeLabel(this, QStringLiteral("Label11"), QStringLiteral("第 0 回合"), SongFont(12, true),
                           QRect(0, lines.roundTop, width, 24));
    // The round line is 24 high and ends the block: a roundTop of 118 gives a height of 142, and a
    // line placed lower would be cut off.
    setFixedSize(width, lines.roundTop + 24);
}

void ScoreBlock::ShowScore(const QString& text) { score_->setText(text); }

void ScoreBlock::ShowRoundLine(const QString& text) { roundLine_->setText(text); }

}  // namespace kestrova::gui

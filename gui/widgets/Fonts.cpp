#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace kestrova::gui {

namespace {
QFont Make(const QStringList& families, qreal pointSize, bool bold) {
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}
}  // namespace

QFont SongFont(qreal pointSize, bool bold) {
    return Make({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                 QStringLiteral("Noto Sans CJK SC")},
                pointSize, bold);
}

QFont KaiFont(qreal pointSize, bool bold) {
    return Make({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                 QStringLiteral("Noto Serif CJK SC")},
                pointSize, bold);
}

QFont LishuFont(qreal pointSize, bool bold) {
    // Without a Lishu face a heading needs a heavy one: the bold serif, not
    // a brush face that reads lighter than the bold Kai text below it.
    const bool lishu = QFontDatabase::hasFamily(QStringLiteral("隶书")) || QFontDatabase::hasFamily(QStringLiteral("LiSu"));
    return Make({QStringLiteral("隶书"), QStringLiteral("LiSu"), QStringLiteral("Noto Serif CJK SC"),
                 QStringLiteral("Noto Sans CJK SC")},
                pointSize, bold || !lishu);
}

QFont ZhongsongFont(qreal pointSize, bool bold) {
    return Make({QStringLiteral("华文中宋"), QStringLiteral("STZhongsong"), QStringLiteral("Noto Serif CJK SC"),
                 QStringLiteral("Noto Sans CJK SC")},
                pointSize, bold);
}

}  // namespace kestrova::gui

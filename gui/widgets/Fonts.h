#pragma once
// The typefaces the screens ask for by their Chinese names, each with
// fallbacks to faces a Debian machine has (Noto CJK, AR PL UKai).
#include <QFont>

namespace kestrova::gui {

QFont SongFont(qreal pointSize, bool bold = false);         // 宋体: labels and titles
QFont KaiFont(qreal pointSize, bool bold = false);          // 楷体_GB2312: help texts
QFont LishuFont(qreal pointSize, bool bold = false);        // 隶书: the help title (bold serif without it)
QFont ZhongsongFont(qreal pointSize, bool bold = false);    // 华文中宋: the notice

}  // namespace kestrova::gui

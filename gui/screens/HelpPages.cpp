/*
 * Holds the wording, size and navigation of the help screens as one table, from which HelpScreen
 * builds a window per entry.
 */
#include "HelpPages.h"

namespace kestrova::gui {

namespace {

// The general help ends its first point with a lone carriage return, and a
// run of 77 blanks pushes its last sentence onto a line of its own.
QString GeneralHelp() {
    return QStringLiteral("1.本游戏采用十九局十胜制，即谁先赢十局，即为获胜方！ ") + QChar(13) +
           QStringLiteral("2.游戏以击中对方机头为目的。在一架飞机的模式下，击中机头即获得本本回合的胜利; "
                          "在两架飞机的模式下，直至击中对方两个机头才能赢得本回合！") +
           QString(77, QLatin1Char(' ')) + QStringLiteral("谢谢大家的支持，我们以后会继续努力！");
}

}  // namespace

// The table is built at the first call and lives until the program ends, so a reference to an
// entry stays valid. Entries are filled by position: a field added to HelpPage must be added at
// the same place in each. Only the general help has a heading, which takes the name Label1, so its
// text is Label2. An empty heading makes HelpScreen move the text up into that space.
const std::array<HelpPage, 4>& HelpPages() {
    static const std::array<HelpPage, 4> pages = {{
        {ScreenId::frmHelp, ScreenId::frmBegin, "frmHelp", "Label2", QSize(633, 314), QStringLiteral("帮助"),
         GeneralHelp()},
        {ScreenId::frmH77, ScreenId::frm77, "frmH77", "Label1", QSize(476, 284), QString(),
         QStringLiteral(
             "   玩家可以首先通过方向按钮及旋转按钮摆放自己的飞机，点击开始按钮首先由计算机进行攻击，然后玩家、计算机相互交替"
             "进行攻击，直至击中对方机头则本局获胜，本游戏采取19局10胜制。在游戏中你可以根据前次攻击反馈所得信息来分析猜测"
             "对方飞机的位置，其中：红色表示击中对方的飞机，绿色表示未击中。")},
        {ScreenId::frmH99f5, ScreenId::form5, "frmH99f5", "Label1", QSize(424, 283), QString(),
         QStringLiteral(
             "   玩家首先通过方向按钮及旋转按钮摆放自己的两架飞机，点击开始按钮首先由计算机进行攻击，然后玩家、计算机相互交替"
             "进行攻击，直至击中对方两架飞机机头则本局获胜，本游戏采取19局10胜制。在游戏过程中你可以根据前次攻击反馈所得信息"
             "来分析猜测对方飞机的位置，其中紫色表示击中对方机头，红色表示击中对方飞机的机身，绿色表示未击中。")},
        {ScreenId::frmH99net, ScreenId::Form6, "frmH99net", "Label1", QSize(429, 255), QString(),
         QStringLiteral(
             "   玩家首先通过方向按钮及旋转按钮摆放自己的两架飞机，点击开始按钮首先由连接方进行攻击，然后相互交替进行攻击，"
             "直至击中对方两架飞机机头则本局获胜，本游戏采取19局10胜制。在游戏过程中你可以根据前次攻击反馈所得信息来分析猜测"
             "对方飞机的位置，其中紫色表示击中对方机头，红色表示击中对方飞机的机身，绿色表示未击中。")},
    }};
    return pages;
}

}  // namespace kestrova::gui

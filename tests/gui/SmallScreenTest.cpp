// On a 1024 x 600 display (the offscreen platform's configuration) every
// titled screen keeps its title bar and menu bar on the display.
#include "ShellFixture.h"

#include "app/App.h"

#include <QGuiApplication>
#include <QScreen>

namespace kestrova::gui {

using namespace kestrova::app;
using namespace kestrova::platform;
namespace {

TEST_F(ShellTest, ScreensTallerThanTheDisplayKeepTheirTopLeftCornerOnIt) {
    RegisterScreens();  // the real games
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 600)) << "run on the small display";
    for (ScreenId id : {ScreenId::frmBegin, ScreenId::frm77, ScreenId::form5, ScreenId::Form6, ScreenId::frmHelp,
                        ScreenId::frmH77, ScreenId::frmH99f5, ScreenId::frmH99net}) {
        QWidget* w = Open(id);
        ASSERT_NE(w, nullptr);
        const QRect free = w->screen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        const std::string name = NameOf(id).toStdString();
        EXPECT_TRUE(free.contains(frame.topLeft())) << name << " at " << frame.x() << "," << frame.y();
        if (frame.width() <= free.width()) {
            EXPECT_GE(frame.left(), free.left()) << name;
            EXPECT_LE(frame.right(), free.right()) << name;
        }
        if (frame.height() <= free.height()) {
            EXPECT_LE(frame.bottom(), free.bottom()) << name;
        } else {
            EXPECT_EQ(frame.top(), free.top()) << name;
        }
        screens().DestroyAll();
        FlushDeletes();
    }
}

}  // namespace
}  // namespace kestrova::gui

// The command line's options reach the screens: --port is the port the
// network screen listens on.
#include "ShellFixture.h"

#include "app/App.h"

#include "gui/screens/Form6.h"
#include "netio/PeerConnection.h"

#include <QTcpServer>

namespace kestrova::gui {

using namespace kestrova::app;
using namespace kestrova::netio;
using namespace kestrova::platform;
namespace {

TEST_F(ShellTest, TheNetworkScreenListensOnThePortFromTheCommandLine) {
    QTcpServer probe;  // a port free on this machine
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    StartOptions options;
    options.listenPort = port;
    RegisterScreens(options);
    EXPECT_EQ(RunOptions().listenPort, port);
    auto* form6 = qobject_cast<Form6*>(Open(ScreenId::Form6));
    ASSERT_NE(form6, nullptr);
    EXPECT_EQ(form6->Connection().ListenPort(), port);
}

}  // namespace
}  // namespace kestrova::gui

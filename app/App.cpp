#include "App.h"

#include "gui/screens/FrmBegin.h"
#include "gui/screens/FrmEnd.h"
#include "gui/screens/FrmFirst.h"
#include "gui/screens/FrmNoStart.h"
#include "gui/screens/HelpScreen.h"
#include "gui/screens/Screens.h"
#include "gui/widgets/Sound.h"

#include "gui/screens/Form6.h"
#include "netio/AvahiPeerFinder.h"
#include "gui/screens/Frm77.h"
#include "gui/screens/Form5.h"

#include "kestrova/BuildInfo.h"

#include "platform/DataFolders.h"
#include "platform/FluidSynthMusic.h"
#include "platform/ImageThreads.h"
#include "platform/MessageBoxDialogs.h"
#include "game/ClockSeededRandom.h"
#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include <functional>
#include <memory>

namespace kestrova::app {

// The composition root: it names the screens and the real services.
using namespace kestrova::gui;
using namespace kestrova::platform;

namespace {
// Watches for the first paint of any window (the splash's), then runs its
// job, so that the job takes nothing from the splash.
class AfterFirstPaint final : public QObject {
public:
    explicit AfterFirstPaint(std::function<void()> job) : QObject(qApp), job_(std::move(job)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            // Queued: the painted window reaches the screen first.
            QTimer::singleShot(0, this, [this] {
                job_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> job_;
};

StartOptions runOptions;
}  // namespace

const StartOptions& RunOptions() { return runOptions; }

void RegisterScreens(const StartOptions& options) {
    runOptions = options;
    Screens& s = Screens::Instance();
    s.Register(ScreenId::frmFirst, [] { return new FrmFirst; });
    s.Register(ScreenId::frmBegin, [] { return new FrmBegin; });
    // The games draw from the process-wide random source, installed first.
    s.Register(ScreenId::frm77, [] { return new Frm77(*Platform().random); });
    s.Register(ScreenId::form5, [] { return new Form5(*Platform().random); });
    s.Register(ScreenId::Form6, [port = options.listenPort] {
        return new Form6(port, std::make_unique<netio::AvahiPeerFinder>());
    });
    for (const HelpPage& page : HelpPages()) s.Register(page.self, [&page] { return new HelpScreen(page); });
    s.Register(ScreenId::frmNoStart, [] { return new FrmNoStart; });
    s.Register(ScreenId::frmEnd, [] { return new FrmEnd; });
}

void ApplyDesktopIdentity() {
    const QString id = QStringLiteral(KESTROVA_APP_ID);
    QGuiApplication::setDesktopFileName(id);
    QCoreApplication::setApplicationVersion(ProgramVersion());
    // The icons lie in the build folder as they will under <prefix>/share.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QStringList folders = {programDir, QDir::cleanPath(InstalledDataDir(programDir) + QStringLiteral("/.."))};
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const QString file = FindInFolders(
            folders, QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id));
        if (!file.isEmpty()) icon.addFile(file, QSize(size, size));
    }
    QApplication::setWindowIcon(icon.isNull() ? QIcon::fromTheme(id) : icon);
}

void RunAfterFirstPaint(std::function<void()> job) {
    qApp->installEventFilter(new AfterFirstPaint(std::move(job)));
}

void InstallRealServices() {
    // They live until the process ends; the program leaves through _Exit.
    CapImageThreads();
    Services& s = Platform();
    s.random = new ClockSeededRandom();
    s.dialogs = new MessageBoxDialogs();
    s.exit = new ImmediateExit();
    // One player for the music and the cues. It loads its SoundFont on its
    // own thread once the first window has painted (within 2 s in any case).
    FluidSynthMusic::Options options;
    options.startDelayMs = 2000;
    auto* sound = new FluidSynthMusic(options);
    s.music = sound;
    s.cues = sound;
    RunAfterFirstPaint([sound] { sound->Start(); });
}

}  // namespace kestrova::app

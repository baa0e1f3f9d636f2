#include "App.h"

#include "FrmBegin.h"
#include "FrmEnd.h"
#include "FrmFirst.h"
#include "FrmNoStart.h"
#include "HelpScreens.h"
#include "Screens.h"
#include "Sound.h"

#include "net/Form6.h"
#include "single/Frm77.h"
#include "versus/Form5.h"

#include "platform/FluidSynthMusic.h"
#include "platform/MessageBoxDialogs.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace kestrova {

void RegisterScreens() {
    Screens& s = Screens::Instance();
    s.Register(ScreenId::frmFirst, [] { return new FrmFirst; });
    s.Register(ScreenId::frmBegin, [] { return new FrmBegin; });
    s.Register(ScreenId::frm77, [] { return new Frm77; });
    s.Register(ScreenId::form5, [] { return new Form5; });
    s.Register(ScreenId::Form6, [] { return new Form6; });
    s.Register(ScreenId::frmHelp, [] { return new FrmHelp; });
    s.Register(ScreenId::frmH77, [] { return new FrmH77; });
    s.Register(ScreenId::frmH99f5, [] { return new FrmH99f5; });
    s.Register(ScreenId::frmH99net, [] { return new FrmH99net; });
    s.Register(ScreenId::frmNoStart, [] { return new FrmNoStart; });
    s.Register(ScreenId::frmEnd, [] { return new FrmEnd; });
}

void InstallRealServices() {
    // They live until the process ends; the program leaves through _Exit.
    Services& s = Platform();
    s.random = new ClockSeededRandom();
    s.dialogs = new MessageBoxDialogs();
    s.exit = new ImmediateExit();
    // One player for the music and the cues; it starts loading its SoundFont
    // on its own thread at once.
    auto* sound = new FluidSynthMusic();
    s.music = sound;
    s.cues = sound;
}

}  // namespace kestrova

#pragma once
// Before the application object exists: can a window be shown at all? With
// no display Qt aborts with advice that does not help, so the program says
// what is wrong in one line and stops instead.
#include <functional>
#include <string>

namespace kestrova::app {

// Reads one environment variable; null when it is unset.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// False when the platform Qt would use needs a display server and none is
// named. A platform given by Qt's own "-platform NAME" argument wins over
// QT_QPA_PLATFORM, as it does in Qt.
bool DisplayAvailable(const EnvironmentLookup& env, const std::string& platformArgument = {});

// The line printed when DisplayAvailable is false.
std::string NoDisplayMessage();

// Prints the line and returns false when there is no display (the
// process's environment and command line).
bool CheckDisplay(int argc, char** argv);

}  // namespace kestrova::app

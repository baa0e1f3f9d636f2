/*
 * Decides from the environment and the -platform argument whether a display server can be
 * expected, without trying to connect to one. CheckDisplay finds the argument, passes
 * DisplayAvailable a getenv lookup and prints NoDisplayMessage when the answer is false. Taking
 * the lookup as a parameter lets DisplayAvailable judge an environment other than the process's
 * own.
 */
#include "DisplayCheck.h"

#include <cstdio>
#include <cstdlib>

namespace kestrova::app {

namespace {
// A variable set to the empty string counts as unset.
bool Set(const EnvironmentLookup& env, const char* name) {
    const char* value = env(name);
    return value && *value;
}

// The first plugin named in QT_QPA_PLATFORM ("xcb", "wayland;xcb",
// "offscreen:fontengine=freetype"), empty when unset.
std::string FirstPlatform(const std::string& list) { return list.substr(0, list.find_first_of(";:")); }
}  // namespace

bool DisplayAvailable(const EnvironmentLookup& env, const std::string& platformArgument) {
    const char* variable = env("QT_QPA_PLATFORM");
    // Only the first name of a list is judged, so wayland;xcb is tested as wayland and DISPLAY is
    // not looked at.
    const std::string platform = FirstPlatform(!platformArgument.empty() ? platformArgument
                                               : variable                ? std::string(variable)
                                                                         : std::string());
    if (platform == "xcb") return Set(env, "DISPLAY");
    // A Wayland client without WAYLAND_DISPLAY tries wayland-0 in the runtime folder.
    if (platform.rfind("wayland", 0) == 0) return Set(env, "WAYLAND_DISPLAY") || Set(env, "XDG_RUNTIME_DIR");
    // offscreen, vnc, eglfs, linuxfb, ...: no display server needed.
    if (!platform.empty()) return true;
    return Set(env, "DISPLAY") || Set(env, "WAYLAND_DISPLAY");
}

std::string NoDisplayMessage() {
    return "kestrova: found no display to open its windows on; start it from a desktop session, "
           "or set QT_QPA_PLATFORM=offscreen for a headless try.";
}

bool CheckDisplay(int argc, char** argv) {
    std::string platformArgument;
    // Stops one short of the end so that argv[i + 1] is an argument; of repeated options the last
    // wins.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg(argv[i]);
        if (arg == "-platform" || arg == "--platform") platformArgument = argv[i + 1];
    }
    if (DisplayAvailable([](const char* name) { return std::getenv(name); }, platformArgument)) return true;
    std::fprintf(stderr, "%s\n", NoDisplayMessage().c_str());
    return false;
}

}  // namespace kestrova::app

#pragma once
// The composition of the program: which class makes each screen, and the
// real players, dialogs and random source put in force for a run.

#include "CommandLine.h"

#include <functional>

namespace kestrova::app {

// Tells Screens how to create every screen, for a run with these options.
void RegisterScreens(const StartOptions& options = {});

// The options the screens were registered with (the network screen's port).
const StartOptions& RunOptions();

// The application id (desktop entry, metainfo), the version and the window
// icon every screen shows.
void ApplyDesktopIdentity();

// Runs job once the first window (the splash) has painted and reached the
// screen; nothing slow need then come before the splash.
void RunAfterFirstPaint(std::function<void()> job);

// Real message boxes, exit, music and cues (one FluidSynth player on a thread
// of its own) and the clock-seeded random source.
void InstallRealServices();

}  // namespace kestrova::app

#pragma once
// The composition of the program: which class makes each screen, and the
// real players, dialogs and random source put in force for a run.

namespace kestrova {

// Tells Screens how to create every screen.
void RegisterScreens();

// Real message boxes, exit, music and cues (one FluidSynth player on a thread
// of its own) and the clock-seeded random source.
void InstallRealServices();

}  // namespace kestrova

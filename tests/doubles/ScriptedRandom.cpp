/*
 * Plays the scripted draws first, then a generator fed the constant 12345, so a test's draws
 * repeat on every run.
 */
#include "ScriptedRandom.h"

namespace kestrova {

ScriptedRandom::ScriptedRandom(std::vector<double> draws)
    : draws_(std::move(draws)), fallback_([] { return std::uint64_t{12345}; }) {}

double ScriptedRandom::Next() {
    ++drawn_;
    if (next_ < draws_.size()) return draws_[next_++];
    return fallback_.Next();
}

}  // namespace kestrova

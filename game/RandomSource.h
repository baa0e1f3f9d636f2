#pragma once
// The program's one uniform generator of r in [0, 1), behind a seam so that
// tests can script every draw. Plain C++.

namespace kestrova {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Next uniform number in [0, 1).
    virtual double Next() = 0;
    // Mix the clock into the state; never restarts an earlier sequence.
    virtual void Reseed() = 0;
};

// floor(k * r) + f: a whole number from f to f + k - 1.
int DrawWhole(RandomSource& random, int k, int f);

// Loops that draw again until a draw is acceptable stop after this many: far
// beyond any real run, so only a broken random source ever reaches it.
inline constexpr int kRedrawLimit = 100000;

}  // namespace kestrova

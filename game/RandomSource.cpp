/*
 * Scales one uniform draw into a whole number in a range.
 */
#include "RandomSource.h"

#include <cmath>

namespace kestrova {

int DrawWhole(RandomSource& random, int k, int f) {
    // With k = 6 and f = 1, a draw of 0.5 gives 3 + 1 = 4.
    return static_cast<int>(std::floor(k * random.Next())) + f;
}

}  // namespace kestrova

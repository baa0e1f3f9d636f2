#pragma once
// How strongly the computer plays.

namespace kestrova {

enum class Level : int { Low = 1, Middle = 2, High = 3 };

}  // namespace kestrova

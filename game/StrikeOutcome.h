#pragma once
// What a strike on the own grid did, and what a strike on a cell struck
// before does: against the computer it changes nothing and gives no result;
// over the network it is answered as a miss.
#include "StrikeResult.h"

#include <optional>

namespace kestrova {

enum class StruckCellRule { NoResult, AnswerMiss };

struct StrikeOutcome {
    std::optional<StrikeResult> result;  // empty when the strike changed nothing
    bool roundLost = false;              // it struck the last head
};

}  // namespace kestrova

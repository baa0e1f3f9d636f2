#pragma once
// What a strike gave: nothing, an aircraft cell other than a head, or a head.

namespace kestrova {

enum class StrikeResult { Miss, BodyHit, HeadHit };

}  // namespace kestrova

#pragma once
// The two sides of a match: the player at this screen and the opponent.

namespace kestrova {

enum class Side { Player, Opponent };

constexpr Side OtherSide(Side s) { return s == Side::Player ? Side::Opponent : Side::Player; }

}  // namespace kestrova

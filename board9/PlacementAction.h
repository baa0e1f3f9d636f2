#pragma once
// The code each placement button passes to MoveOwnAircraft.

namespace kestrova::board9 {

enum class PlacementAction : int { Rotate = 0, MoveUp = 1, MoveRight = 2, MoveDown = 3, MoveLeft = 4 };

}  // namespace kestrova::board9

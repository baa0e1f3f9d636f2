#pragma once
// The placement buttons' actions, shared by every game; the number is the
// code each button of a two-aircraft cross passes.

namespace kestrova {

enum class PlacementAction : int { Rotate = 0, MoveUp = 1, MoveRight = 2, MoveDown = 3, MoveLeft = 4 };

}  // namespace kestrova

#pragma once
// The answer to a message box: OK goes on, Cancel stops. Plain C++, shared by
// the game cores and the dialog seam.

namespace kestrova {

enum class Answer { Ok, Cancel };

}  // namespace kestrova

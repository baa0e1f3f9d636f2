#pragma once
// What a grid cell shows. Unmarked and Intact are the unstruck marks.

namespace kestrova {

enum class CellMark { Unmarked, Intact, StruckHead, StruckBody, Missed, Revealed };

constexpr bool IsUnstruck(CellMark m) { return m == CellMark::Unmarked || m == CellMark::Intact; }

}  // namespace kestrova

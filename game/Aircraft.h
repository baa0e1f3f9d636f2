#pragma once
// The aircraft: its head cell, the direction its nose points in, and its ten
// cells. Independent of the grid size.
#include <array>

namespace kestrova {

enum class Orientation : int { NoseUp = 1, NoseRight = 2, NoseDown = 3, NoseLeft = 4 };

// A quarter turn clockwise: 1 -> 2 -> 3 -> 4 -> 1.
constexpr Orientation NextOrientation(Orientation o) {
    return o == Orientation::NoseLeft ? Orientation::NoseUp
                                      : static_cast<Orientation>(static_cast<int>(o) + 1);
}

struct CellPos {
    int column;
    int row;
    friend constexpr bool operator==(CellPos a, CellPos b) {
        return a.column == b.column && a.row == b.row;
    }
    friend constexpr bool operator!=(CellPos a, CellPos b) { return !(a == b); }
};

// The head cell and the direction the nose points in.
struct Aircraft {
    int headColumn = 0;
    int headRow = 0;
    Orientation orientation = Orientation::NoseUp;
    friend constexpr bool operator==(const Aircraft& a, const Aircraft& b) {
        return a.headColumn == b.headColumn && a.headRow == b.headRow &&
               a.orientation == b.orientation;
    }
    friend constexpr bool operator!=(const Aircraft& a, const Aircraft& b) { return !(a == b); }
};

using FootprintCells = std::array<CellPos, 10>;

// The 10 cells in the fixed order head, five wing cells, body, three tail
// cells. They may lie off any grid.
constexpr FootprintCells Footprint(int c, int r, Orientation o) {
    switch (o) {
    case Orientation::NoseUp:
        return {{{c, r}, {c - 2, r - 1}, {c - 1, r - 1}, {c, r - 1}, {c + 1, r - 1}, {c + 2, r - 1},
                 {c, r - 2}, {c - 1, r - 3}, {c, r - 3}, {c + 1, r - 3}}};
    case Orientation::NoseRight:
        return {{{c, r}, {c - 1, r - 2}, {c - 1, r - 1}, {c - 1, r}, {c - 1, r + 1}, {c - 1, r + 2},
                 {c - 2, r}, {c - 3, r - 1}, {c - 3, r}, {c - 3, r + 1}}};
    case Orientation::NoseDown:
        return {{{c, r}, {c - 2, r + 1}, {c - 1, r + 1}, {c, r + 1}, {c + 1, r + 1}, {c + 2, r + 1},
                 {c, r + 2}, {c - 1, r + 3}, {c, r + 3}, {c + 1, r + 3}}};
    case Orientation::NoseLeft:
    default:
        return {{{c, r}, {c + 1, r - 2}, {c + 1, r - 1}, {c + 1, r}, {c + 1, r + 1}, {c + 1, r + 2},
                 {c + 2, r}, {c + 3, r - 1}, {c + 3, r}, {c + 3, r + 1}}};
    }
}

constexpr FootprintCells Footprint(const Aircraft& a) {
    return Footprint(a.headColumn, a.headRow, a.orientation);
}

}  // namespace kestrova

/*
 * Judges strikes by comparing a cell with the aircraft's footprint, and builds the table of
 * placements that fit the grid.
 */
#include "Board7.h"

namespace kestrova {

StrikeResult StrikeResultAt(const Aircraft& a, CellPos cell) {
    const FootprintCells cells = Footprint(a);
    // Relies on Footprint putting the head first; the loop then starts at 1.
    if (cells[0] == cell) return StrikeResult::HeadHit;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        if (cells[i] == cell) return StrikeResult::BodyHit;
    }
    return StrikeResult::Miss;
}

StrikeResult StrikeResultAt(const Aircraft& a, int cell7) {
    if (!IsCell7(cell7)) return StrikeResult::Miss;
    return StrikeResultAt(a, CellPos{ColumnOf7(cell7), RowOf7(cell7)});
}

const std::array<Aircraft, kPlacements7>& LegalPlacements7() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::array<Aircraft, kPlacements7> placements = [] {
        std::array<Aircraft, kPlacements7> list{};
        std::size_t n = 0;
        for (int c = 1; c <= kGrid7.size; ++c) {
            for (int r = 1; r <= kGrid7.size; ++r) {
                for (int o = 1; o <= 4; ++o) {
                    const auto orientation = static_cast<Orientation>(o);
                    // Nose up, the head fits columns 3 to 5 and rows 4 to 7, 12 places; four
                    // orientations give 48.
                    if (FitsGrid7(c, r, orientation) && n < list.size()) {
                        list[n++] = Aircraft{c, r, orientation};
                    }
                }
            }
        }
        return list;
    }();
    return placements;
}

}  // namespace kestrova

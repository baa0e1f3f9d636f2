/*
 * Works out the ten cells of every placement once, on the first call, and then hands out
 * references into that lasting table.
 */
#include "PlacementNumber.h"

namespace kestrova::ai {

namespace {
struct CellTable {
    std::array<PlacementCells, kPlacementCount + 1> cells{};
    CellTable() {
        for (int n = 1; n <= kPlacementCount; ++n) {
            const FootprintCells f = Footprint(PlacementAircraft(n));
            for (int i = 0; i < 10; ++i) cells[n][i] = CellOf(f[i].column, f[i].row);
        }
    }
};
}  // namespace

const PlacementCells& CellsOfPlacement(int n) {
    static const CellTable table;
    // Numbers outside 1..120 get placement 1's cells, so callers check IsPlacement first.
    return table.cells[IsPlacement(n) ? n : 1];
}

}  // namespace kestrova::ai

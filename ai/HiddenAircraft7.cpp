#include "HiddenAircraft7.h"

#include <algorithm>
#include <cmath>

namespace kestrova::ai {

namespace {
struct HeadRange {
    int firstColumn, columns, firstRow, rows;
};

// Indexed by orientation 1..4: {near the nose's edge, anywhere legal}.
constexpr HeadRange kNearEdge[5] = {
    {}, {3, 3, 6, 2}, {6, 2, 3, 3}, {3, 3, 1, 2}, {1, 2, 3, 3}};
constexpr HeadRange kAnywhere[5] = {
    {}, {3, 3, 4, 4}, {4, 4, 3, 3}, {3, 3, 1, 4}, {1, 4, 3, 3}};
}  // namespace

Aircraft PlaceHiddenAircraft(RandomSource& random) {
    random.Reseed();
    const int edgeDraw = static_cast<int>(std::floor(100.0 * random.Next() + 1.0));
    // A source outside [0, 1) must neither index past the tables nor put the
    // head off its range.
    int o = DrawWhole(random, 4, 1);
    if (o < 1 || o > 4) o = 1;
    const HeadRange& range = edgeDraw >= 20 ? kNearEdge[o] : kAnywhere[o];
    Aircraft hidden;
    hidden.orientation = static_cast<Orientation>(o);
    hidden.headColumn = std::clamp(DrawWhole(random, range.columns, range.firstColumn), range.firstColumn,
                                   range.firstColumn + range.columns - 1);
    hidden.headRow = std::clamp(DrawWhole(random, range.rows, range.firstRow), range.firstRow,
                                range.firstRow + range.rows - 1);
    return hidden;
}

}  // namespace kestrova::ai

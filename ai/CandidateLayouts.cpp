#include "CandidateLayouts.h"

#include "PlacementNumber.h"

#include <cmath>
#include <cstring>

namespace kestrova::ai {

namespace {

using CellMask = std::array<std::uint64_t, 2>;

bool Has(const CellMask& mask, int cell) { return (mask[cell >> 6] >> (cell & 63)) & 1u; }
void Add(CellMask& mask, int cell) { mask[cell >> 6] |= std::uint64_t{1} << (cell & 63); }

// One listed layout: its twenty cells (placement i's ten, head first, then
// placement j's), and masks of all of them and of the two heads.
struct PairLayout {
    CellMask cells{};
    CellMask heads{};
    std::array<std::uint8_t, 20> cell{};
    std::uint8_t first = 0;  // placement i
};

struct PairTable {
    std::array<PairLayout, kCandidateLayers + 1> layouts{};  // by layer, 1..2352
    std::vector<int> allLayers;                              // 1..2352
    std::array<double, kCellCount> startingCoverage{};
};

std::uint64_t ExponentOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits >> 52;
}

// s + 1.0 + 1.0 + ... (n times, s >= 0), step by step as the doubles round.
// Within one binade every step is exact, so only the steps past a power of
// two need taking one at a time.
double AddOnes(double s, int n) {
    const double direct = s + n;
    if (ExponentOf(direct) == ExponentOf(s) || std::floor(s) == s) return direct;
    while (n > 0) {
        const std::uint64_t edgeBits = (ExponentOf(s) + 1) << 52;
        double edge;
        std::memcpy(&edge, &edgeBits, sizeof edge);
        const double room = std::floor(edge - s);  // exact: s lies in [edge / 2, edge)
        if (n <= room) return s + n;
        s += room;
        n -= static_cast<int>(room);
        s += 1.0;  // past the edge: this step may round
        --n;
    }
    return s;
}

// Sums the weights of the live layouts, given in layer order, so that each
// cell takes its weights in the order of the layers. Each cell's sum stands
// alone, so struck cells are summed like the rest and set to 0 at the end.
// Consecutive layouts that share placement i give i's ten cells the same
// weight once per layout, back to back (no other layout of the run touches
// them), so those are added as a run when it ends.
class LayoutSums {
public:
    void Add(const PairLayout& l) {
        if (run_ > 0 && l.first != opening_->first) CloseRun();
        if (run_ == 0) opening_ = &l;
        ++run_;
        const std::uint8_t* c = l.cell.data();
        sums_[c[10]] += kHeadWeight;
        for (int k = 11; k < 20; ++k) sums_[c[k]] += kBodyWeight;
    }

    void Finish(const CellMask& struck, std::array<double, kCellCount>& out) {
        CloseRun();
        for (int cell = 0; cell < kCellCount; ++cell) out[cell] = Has(struck, cell) ? 0.0 : sums_[cell];
    }

private:
    void CloseRun() {
        if (run_ == 0) return;
        const std::uint8_t* c = opening_->cell.data();
        double head = sums_[c[0]];
        for (int k = 0; k < run_; ++k) head += kHeadWeight;
        sums_[c[0]] = head;
        for (int k = 1; k < 10; ++k) sums_[c[k]] = AddOnes(sums_[c[k]], run_);
        run_ = 0;
    }

    double sums_[kCellCount] = {};
    const PairLayout* opening_ = nullptr;
    int run_ = 0;
};

const PairTable& Pairs() {
    static const PairTable table = [] {
        PairTable t;
        t.allLayers.reserve(kCandidateLayers);
        int next = 1;
        for (int i = 1; i <= kPlacementCount; ++i) {
            const PlacementCells& a = CellsOfPlacement(i);
            CellMask cellsOfI{};
            for (int cell : a) Add(cellsOfI, cell);
            for (int j = i + 1; j <= kPlacementCount; ++j) {
                const PlacementCells& b = CellsOfPlacement(j);
                bool overlaps = false;
                for (int cell : b) overlaps = overlaps || Has(cellsOfI, cell);
                if (overlaps) continue;
                PairLayout& l = t.layouts[next];
                for (int k = 0; k < 10; ++k) {
                    l.cell[k] = static_cast<std::uint8_t>(a[k]);
                    l.cell[10 + k] = static_cast<std::uint8_t>(b[k]);
                    Add(l.cells, a[k]);
                    Add(l.cells, b[k]);
                }
                l.first = static_cast<std::uint8_t>(i);
                Add(l.heads, a[0]);
                Add(l.heads, b[0]);
                t.allLayers.push_back(next);
                ++next;
            }
        }
        LayoutSums sums;
        for (int layer : t.allLayers) sums.Add(t.layouts[layer]);
        sums.Finish(CellMask{}, t.startingCoverage);
        return t;
    }();
    return table;
}

}  // namespace

const std::array<double, kCellCount>& CandidateLayouts::StartingCoverage() { return Pairs().startingCoverage; }

CandidateLayouts::~CandidateLayouts() {
    if (layers_.Deferred() == this) layers_.DeferCandidateLayers(nullptr);
}

void CandidateLayouts::Reset() {
    if (layers_.Deferred() == this) layers_.DeferCandidateLayers(nullptr);
    fromTable_ = false;
    struck_ = {};
    coverage_.fill(0.0);
    liveLayouts_ = 0;
    occupied_.clear();
}

void CandidateLayouts::AdoptLayers() {
    std::vector<int> occupied;
    for (int layer = 1; layer <= kCandidateLayers; ++layer)
        if (!layers_.IsLayerEmpty(layer)) occupied.push_back(layer);
    // Reading the store has written out any layouts still kept in the table.
    fromTable_ = false;
    occupied_ = std::move(occupied);
    liveLayouts_ = static_cast<int>(occupied_.size());
    RecomputeCoverage();
}

void CandidateLayouts::BuildLayoutTable() {
    const PairTable& table = Pairs();
    occupied_ = table.allLayers;
    struck_ = {};
    fromTable_ = true;
    liveLayouts_ = kCandidateLayers;
    layers_.DeferCandidateLayers(this);
}

void CandidateLayouts::WriteCandidateLayers(LayoutLayers& layers) {
    // Called with the writer already taken off the store: these writes settle nothing.
    const PairTable& table = Pairs();
    for (int layer = 1; layer <= kWorkLayer; ++layer) layers.ClearLayer(layer);
    for (int layer : occupied_) {
        double* w = layers.Layer(layer);
        const PairLayout& l = table.layouts[layer];
        for (int k = 0; k < 20; ++k) {
            const int cell = l.cell[k];
            if (!Has(struck_, cell)) w[cell] = (k == 0 || k == 10) ? kHeadWeight : kBodyWeight;
        }
    }
    fromTable_ = false;  // whoever reads the store may change it: work there from now on
}

void CandidateLayouts::RecomputeCoverage() {
    if (fromTable_) {
        if (struck_ == CellMask{} && occupied_.size() == static_cast<std::size_t>(kCandidateLayers)) {
            coverage_ = StartingCoverage();
        } else {
            const PairTable& table = Pairs();
            LayoutSums sums;
            for (int layer : occupied_) sums.Add(table.layouts[layer]);
            sums.Finish(struck_, coverage_);
        }
        return;
    }
    // Layer by layer with 81 running sums: each cell still receives its
    // weights in the order of the layers.
    double sums[kCellCount] = {};
    for (int layer : occupied_) {
        if (layer > kCandidateLayers) break;
        const double* w = layers_.Layer(layer);
        for (int cell = 0; cell < kCellCount; ++cell) sums[cell] += w[cell];
    }
    for (int cell = 0; cell < kCellCount; ++cell) coverage_[cell] = sums[cell];
}

void CandidateLayouts::LearnFromComputerStrike(int column, int row, StrikeResult result) {
    if (OffGrid(column, row)) return;
    const int cell = CellOf(column, row);
    if (fromTable_) {
        LearnFromTable(cell, result);  // sums as it goes
    } else {
        LearnInStore(cell, result);
        RecomputeCoverage();
    }
}

void CandidateLayouts::LearnFromTable(int cell, StrikeResult result) {
    const PairTable& table = Pairs();
    // A struck cell holds 0 in every layout, whatever the table says.
    const bool open = !Has(struck_, cell);
    const int word = cell >> 6;
    const std::uint64_t bit = std::uint64_t{1} << (cell & 63);
    const std::uint64_t openCells[2] = {~struck_[0], ~struck_[1]};
    std::size_t kept = 0;
    LayoutSums sums;  // of the layouts that stay, in the same pass
    for (int layer : occupied_) {
        const PairLayout& l = table.layouts[layer];
        // Every cell struck: the layer is empty, left alone and never counted out.
        if (((l.cells[0] & openCells[0]) | (l.cells[1] & openCells[1])) == 0) continue;
        const bool covered = open && (l.cells[word] & bit);
        bool ruledOut = false;
        switch (result) {
        case StrikeResult::Miss: ruledOut = covered; break;
        case StrikeResult::BodyHit: ruledOut = !covered; break;
        case StrikeResult::HeadHit: ruledOut = !(open && (l.heads[word] & bit)); break;
        }
        if (ruledOut) {
            --liveLayouts_;
            continue;
        }
        occupied_[kept++] = layer;
        sums.Add(l);
    }
    occupied_.resize(kept);
    if (result != StrikeResult::Miss) Add(struck_, cell);
    sums.Finish(struck_, coverage_);
}

void CandidateLayouts::LearnInStore(int cell, StrikeResult result) {
    std::size_t kept = 0;
    for (int layer : occupied_) {
        if (layers_.IsLayerEmpty(layer)) continue;  // ruled out before: left alone
        double& w = layers_.Layer(layer)[cell];
        bool ruledOut = false;
        switch (result) {
        case StrikeResult::Miss: ruledOut = w != 0.0; break;
        case StrikeResult::BodyHit: ruledOut = w == 0.0; break;
        case StrikeResult::HeadHit: ruledOut = std::floor(w) == w; break;
        }
        if (ruledOut) {
            layers_.ClearLayer(layer);
            --liveLayouts_;
            continue;
        }
        if (result != StrikeResult::Miss) w = 0.0;
        occupied_[kept++] = layer;
    }
    occupied_.resize(kept);
}

double CandidateLayouts::Coverage(int column, int row) const {
    return OffGrid(column, row) ? 0.0 : coverage_[CellOf(column, row)];
}

}  // namespace kestrova::ai

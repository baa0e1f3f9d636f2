/*
 * Holds the weights of all layers in one block and lets a writer postpone filling the candidate
 * layers. Access through Layer settles a pending writer first, and the drawing, erasing and
 * testing methods all go through it. Copying and ClearAll work on the whole block and therefore
 * settle explicitly.
 */
#include "LayoutLayers.h"

#include "PlacementNumber.h"

#include <algorithm>

namespace kestrova::ai {

LayoutLayers::LayoutLayers() : weights_(static_cast<std::size_t>(kLayerCount) * kCellCount, 0.0) {}

LayoutLayers::LayoutLayers(const LayoutLayers& other) {
    // Any layer up to kWorkLayer would do as the argument: the writer fills all its layers at
    // once. The copy itself starts with no writer pending.
    other.Settle(1);
    weights_ = other.weights_;
}

LayoutLayers& LayoutLayers::operator=(const LayoutLayers& other) {
    if (this == &other) return *this;
    // Both stores are settled before the copy; a writer still pending on this one would later
    // overwrite the copied weights.
    other.Settle(1);
    Settle(1);  // our own writer learns that its layers are the store's now
    weights_ = other.weights_;
    return *this;
}

void LayoutLayers::WriteDeferred() const {
    DeferredWriter* writer = deferred_;
    // Cleared before the call, because the writer reaches the layers through Layer, which would
    // otherwise settle again and recurse without end.
    deferred_ = nullptr;
    // The store is never made const while a writer is pending on it.
    writer->WriteCandidateLayers(const_cast<LayoutLayers&>(*this));
}

double LayoutLayers::Weight(int column, int row, int layer) const {
    if (OffGrid(column, row) || !IsLayer(layer)) return 0.0;
    return Layer(layer)[CellOf(column, row)];
}

void LayoutLayers::DrawPlacement(int n, int layer) {
    if (!IsPlacement(n) || !IsLayer(layer)) return;
    double* w = Layer(layer);
    const PlacementCells& cells = CellsOfPlacement(n);
    w[cells[0]] = kHeadWeight;
    for (int i = 1; i < 10; ++i) w[cells[i]] = kBodyWeight;
}

// Zeroes the ten cells whatever put the weights there, so an overlapping aircraft would lose the
// shared cells too.
void LayoutLayers::ErasePlacement(int n, int layer) {
    if (!IsPlacement(n) || !IsLayer(layer)) return;
    double* w = Layer(layer);
    for (int cell : CellsOfPlacement(n)) w[cell] = 0.0;
}

bool LayoutLayers::PlacementOverlaps(int n, int layer) const {
    if (!IsPlacement(n) || !IsLayer(layer)) return false;
    const double* w = Layer(layer);
    for (int cell : CellsOfPlacement(n))
        if (w[cell] != 0.0) return true;
    return false;
}

bool LayoutLayers::IsLayerEmpty(int layer) const {
    if (!IsLayer(layer)) return true;
    const double* w = Layer(layer);
    return std::all_of(w, w + kCellCount, [](double x) { return x == 0.0; });
}

void LayoutLayers::ClearLayer(int layer) {
    if (!IsLayer(layer)) return;
    std::fill_n(Layer(layer), kCellCount, 0.0);
}

void LayoutLayers::ClearAll() {
    Settle(1);  // the writer learns that its layers are the store's now
    std::fill(weights_.begin(), weights_.end(), 0.0);
}

}  // namespace kestrova::ai

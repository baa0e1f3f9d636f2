#pragma once
// The computer's store of cell weights: 2354 layers of 9x9 doubles in one
// block, column varying fastest, then row, then layer. Layers 1..2352 hold the
// candidate layouts of the player's aircraft, 2353 is the working layer while
// they are listed, 2354 holds the computer's own two aircraft.
#include "game/Board9.h"

#include <vector>

namespace kestrova::ai {

constexpr int kLayerCount = 2354;
constexpr int kCandidateLayers = 2352;
constexpr int kWorkLayer = 2353;
constexpr int kHiddenLayer = 2354;

constexpr double kBodyWeight = 1.0;
// The double nearest 1.00005 (0x3FF000346DC5D639): a sum of weights tells by
// its fraction whether a head contributed.
constexpr double kHeadWeight = 1.00005;

class LayoutLayers {
public:
    // Someone who keeps the candidate layers (1..2353) in a form of its own
    // and writes them out here the first time anyone reads or changes them.
    class DeferredWriter {
    public:
        virtual void WriteCandidateLayers(LayoutLayers& layers) = 0;

    protected:
        ~DeferredWriter() = default;
    };

    LayoutLayers();
    // A copy is of the layers as they stand, written out first if deferred.
    LayoutLayers(const LayoutLayers& other);
    LayoutLayers& operator=(const LayoutLayers& other);

    // Until the next read or change of a candidate layer their contents are
    // the writer's; null cancels. The hidden layer is never deferred.
    void DeferCandidateLayers(DeferredWriter* writer) { deferred_ = writer; }
    const DeferredWriter* Deferred() const { return deferred_; }

    static constexpr bool IsLayer(int layer) { return layer >= 1 && layer <= kLayerCount; }

    // The 81 weights of a layer, by cell number; layer must be 1..2354.
    const double* Layer(int layer) const {
        Settle(layer);
        return &weights_[(layer - 1) * kCellCount];
    }
    double* Layer(int layer) {
        Settle(layer);
        return &weights_[(layer - 1) * kCellCount];
    }

    // 0 for anything off the grid or outside the layers.
    double Weight(int column, int row, int layer) const;

    // Head weight on the head, body weight on the other nine cells, over
    // whatever they held. Numbers outside 1..120 write nothing.
    void DrawPlacement(int n, int layer);
    void ErasePlacement(int n, int layer);
    // True when one of the ten cells of placement n holds a weight.
    bool PlacementOverlaps(int n, int layer) const;

    bool IsLayerEmpty(int layer) const;
    void ClearLayer(int layer);
    void ClearAll();

private:
    void Settle(int layer) const {
        if (deferred_ && layer <= kWorkLayer) WriteDeferred();
    }
    void WriteDeferred() const;

    std::vector<double> weights_;
    mutable DeferredWriter* deferred_ = nullptr;
};

}  // namespace kestrova::ai

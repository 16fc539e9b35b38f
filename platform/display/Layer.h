#pragma once

// Layers: a rectangle of a bitmap that drawing through a RastPort is confined to. RastPort
// coordinates count from the layer's top-left corner; nothing lands outside the layer or the bitmap.

#include "Bounds.h"

#include <memory>
#include <optional>

namespace display {

class BitMap;

// The layers of one bitmap. Our layers never overlap (each window has its own bitmap), so it
// keeps nothing; it exists because layers are made in one.
struct LayerInfo { };

struct Layer {
    LayerInfo* layerInfo = nullptr;
    BitMap* bitMap = nullptr;
    // In bitmap coordinates, both corners inclusive.
    Bounds bounds;
    // Told of every area (bitmap coordinates, inside bounds) that drawing through a RastPort
    // of the layer changed; null: nobody is told.
    void (*drawn)(void* context, const Bounds& area) = nullptr;
    void* drawnContext = nullptr;
    // Drawing is confined further to this area (bitmap coordinates) while it is set, so that a
    // part of a picture can be painted again without touching the rest.
    std::optional<Bounds> clip;
};

// Tells the layer's listener that the area (bitmap coordinates) was drawn, as far as it lies in
// the layer; nothing without a layer or listener.
void noteDrawn(const Layer* layer, Bounds area) noexcept;

// Null when there is no memory.
std::unique_ptr<LayerInfo> newLayerInfo();
// A layer over the given corners of the bitmap (inclusive); null when they hold no pixel or there
// is no memory.
std::unique_ptr<Layer> createLayer(LayerInfo& layerInfo, BitMap& bitMap, Bounds bounds);

} // namespace display

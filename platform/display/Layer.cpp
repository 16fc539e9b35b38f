/*
 * Reports drawn areas to a layer's listener, cut to the layer and its clip, and makes layers with
 * an allocation that gives null instead of throwing.
 */
#include "Layer.h"

#include <new>

namespace display {

void noteDrawn(const Layer* layer, Bounds area) noexcept
{
    if (!layer || !layer->drawn)
        return;
    area = area.intersection(layer->bounds);
    if (layer->clip)
        area = area.intersection(*layer->clip);
    // An area wholly outside is empty by now and goes unreported.
    if (!area.isEmpty())
        layer->drawn(layer->drawnContext, area);
}

std::unique_ptr<LayerInfo> newLayerInfo()
{
    return std::unique_ptr<LayerInfo>(new (std::nothrow) LayerInfo);
}

std::unique_ptr<Layer> createLayer(LayerInfo& layerInfo, BitMap& bitMap, Bounds bounds)
{
    if (bounds.isEmpty())
        return nullptr;
    return std::unique_ptr<Layer>(new (std::nothrow) Layer{&layerInfo, &bitMap, bounds, nullptr, nullptr, std::nullopt});
}

} // namespace display

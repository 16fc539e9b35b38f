#pragma once

// A window of 32-bit pixels with the screen's colours, a gadget's box over all of it, and the
// shapes the map canvases are tested with.

#include "gui/toolkit/Color.h"
#include "gui/toolkit/Polygon2D.h"
#include "gui/toolkit/Polyline2D.h"
#include "gui/toolkit/RenderArea.h"
#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/RastPort.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace test {

class CanvasScene {
public:
    CanvasScene(int width, int height)
        : window(display::p96AllocBitMap(width, height, 32, nullptr, display::RGBFB_A8R8G8B8))
    {
        window->setColorMap(&colours);
        windowPort.bitMap = window.get();
    }

    RenderArea area() { return RenderArea(&windowPort, ui::IBox{0, 0, int16_t(window->width()), int16_t(window->height())}); }

    display::ColorMap colours;
    std::unique_ptr<display::BitMap> window;
    display::RastPort windowPort;
};

inline std::unique_ptr<Polygon2D> rectangle(double left, double top, double right, double bottom)
{
    const double xs[] = {left, right, right, left};
    const double ys[] = {top, top, bottom, bottom};
    return std::make_unique<Polygon2D>(xs, ys, 4);
}

inline std::shared_ptr<Polyline2D> line(std::initializer_list<std::pair<double, double>> points)
{
    auto result = std::make_shared<Polyline2D>();
    for (const auto& [x, y] : points)
        result->addPoint(Point2D(x, y));
    return result;
}

// The pixel word at (x, y) of a bitmap of 32-bit rows.
inline uint32_t pixelAt(const uint8_t* memory, int bytesPerRow, int x, int y)
{
    return reinterpret_cast<const uint32_t*>(memory + y * bytesPerRow)[x];
}

} // namespace test

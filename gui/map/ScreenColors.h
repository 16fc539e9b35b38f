#pragma once

#include <cstdint>
#include <memory>

class Color;

// The colours of the screen the client draws on: new pens of its colour map, and the pens its
// draw information names. The game screen is one.
class ScreenColors {
public:
    virtual ~ScreenColors() = default;

    // A pen of that colour obtained on the screen and given back with the Color. Throws
    // std::bad_alloc when the screen has no pen left.
    virtual std::unique_ptr<Color> createColor(uint8_t red, uint8_t green, uint8_t blue) const = 0;
    // The screen's own pen of that draw-information index (an index above 44 means 0),
    // described and never given back.
    virtual std::unique_ptr<Color> getColor(int drawInfoIndex) const = 0;
};

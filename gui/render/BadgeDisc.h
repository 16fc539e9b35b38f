#pragma once

#include "gui/render/PixelBox.h"
#include "gui/toolkit/Location.h"
#include "gui/toolkit/Size.h"

// The disc of a territory's production value that hangs below its label box, centred on it,
// with the value's text centred on the disc.
class BadgeDisc {
public:
    BadgeDisc(const Size& textSize, const PixelBox& box) noexcept;

    double radius() const noexcept { return m_radius; }
    const Location& centre() const noexcept { return m_centre; }
    // Where the text's top-left corner goes.
    const Location& textCorner() const noexcept { return m_textCorner; }

private:
    double m_radius;
    Location m_centre;
    Location m_textCorner;
};

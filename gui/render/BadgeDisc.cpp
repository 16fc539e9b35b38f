/*
 * Derives radius, then centre, then text corner, each from the one before, so the members'
 * declaration order matters; 20 by 11 text gives radius 12.
 */
#include "gui/render/BadgeDisc.h"

#include <algorithm>

BadgeDisc::BadgeDisc(const Size& textSize, const PixelBox& box) noexcept
    : m_radius(std::max(textSize.width, textSize.height) * 0.5 + 2.0)
    , m_centre(PixelBox::toPixel(box.x1() + (box.x2() - box.x1() + 1.0) * 0.5),
          PixelBox::toPixel(box.y2() + m_radius))
    , m_textCorner(m_centre.x - static_cast<int32_t>(textSize.width / 2),
          m_centre.y - static_cast<int32_t>((textSize.height + 1) / 2))
{
}

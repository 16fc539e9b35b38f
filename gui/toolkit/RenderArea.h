#pragma once

#include "gui/toolkit/Rectangle.h"
#include "gui/toolkit/Size.h"
#include "platform/display/Bounds.h"
#include "platform/ui/boopsi/Messages.h"

#include <span>

namespace display {
class BitMap;
}

class OffscreenBitMap;

// A gadget's box in its window as a drawing target. Borrows the RastPort; frees nothing.
class RenderArea {
public:
    RenderArea(ui::RastPort* rastPort, const ui::IBox& box) noexcept;

    // The bitmap of the window's RastPort.
    display::BitMap* getBitMap() const noexcept { return m_bitMap; }
    Size getSize() const noexcept;

    // Copies the off-screen picture to the box's corner, as much as both hold.
    void blit(const OffscreenBitMap& offscreen) const noexcept;
    // The same for the areas of the picture (its own coordinates) only.
    void blit(const OffscreenBitMap& offscreen, std::span<const display::Bounds> areas) const noexcept;

private:
    // The part of the picture (its own coordinates) that both the box and the picture hold.
    display::Bounds shownPart(const OffscreenBitMap& offscreen) const noexcept;
    // Copies that part of the picture (within the shown part) to its place in the box.
    void blitPart(const OffscreenBitMap& offscreen, const display::Bounds& part) const noexcept;

    ui::RastPort* m_rastPort;
    display::BitMap* m_bitMap;
    Rectangle m_rectangle;
};

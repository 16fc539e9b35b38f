/*
 * Gives the class tests a bitmap to draw gadgets into without a window, and short forms of the
 * object calls. A test makes an object from a tag list, shows it on a canvas, which lays it out
 * and then renders it, and reads pixels or compares the whole bitmap. The tag helpers add the
 * closing TAG_DONE themselves, so callers leave it out.
 */
#pragma once

// For the class tests: a 32-bit bitmap with the game's pens and a RastPort over it, and the
// object calls the tests need in short.

#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/RastPort.h"
#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/ComputeLayout.h"
#include "platform/ui/testing/Headless.h"

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

namespace test {

// The bitmap refers to the colour map and the RastPort to the bitmap by plain address, so a canvas
// has to stay where it was made while it is drawn on.
class Canvas {
public:
    Canvas(int width, int height)
        : m_bitMap(display::p96AllocBitMap(width, height, 32, nullptr, display::RGBFB_A8R8G8B8))
    {
        if (!m_bitMap)
            throw std::runtime_error("no bitmap");
        m_colors.loadRGB32(ui::testing::GAME_PALETTE);
        m_bitMap->setColorMap(&m_colors);
        m_rastPort.bitMap = m_bitMap.get();
    }

    display::BitMap& bitMap() { return *m_bitMap; }
    display::RastPort& rastPort() { return m_rastPort; }
    // x and y must lie inside the bitmap; they are not checked here.
    uint32_t pixel(int x, int y) const { return m_bitMap->pixelRow(y)[x]; }
    // Sets the alpha byte so that the value compares equal to a pixel: a pen of 6688FF becomes
    // FF6688FF.
    uint32_t penColor(uint32_t pen) const { return 0xFF000000 | m_colors.argb(pen); }

    // Gives the gadget the box, lets it place what it holds and draws it.
    void show(ui::Object* gadget, ui::Box box)
    {
        place(gadget, box);
        // Rendering follows the layout step, as children have no proper boxes before it. There is
        // no window, so the GadgetInfo is null and the RastPort is handed over directly.
        ui::gpRender render{{ui::GM_RENDER}, nullptr, &m_rastPort, ui::GREDRAW_REDRAW};
        ui::doMethod(gadget, &render);
    }

    // Setting the box alone does not move what the gadget holds; GM_LAYOUT passes the new box on
    // to the children. The final 1 marks it as the first layout.
    static void place(ui::Object* gadget, ui::Box box)
    {
        const TagItem tags[] = {{ui::GA_Left, uintptr_t(box.left)}, {ui::GA_Top, uintptr_t(box.top)},
                                {ui::GA_Width, uintptr_t(box.width)}, {ui::GA_Height, uintptr_t(box.height)},
                                {TAG_DONE, 0}};
        ui::setAttrs(gadget, tags);
        ui::gpLayout layout{{ui::GM_LAYOUT}, nullptr, 1};
        ui::doMethod(gadget, &layout);
    }

private:
    std::unique_ptr<display::BitMap> m_bitMap;
    display::ColorMap m_colors;
    display::RastPort m_rastPort;
};

// A new object of the public class with the tags.
inline ui::Object* make(const char* className, std::initializer_list<TagItem> tags)
{
    // An initializer list cannot be extended, so the tags are copied before the end mark is added.
    // The copy lives just for the call.
    std::vector<TagItem> list(tags);
    list.push_back({TAG_DONE, 0});
    return ui::newObject(nullptr, className, list.data());
}

// Returns what setAttrs returns.
inline uintptr_t set(ui::Object* object, std::initializer_list<TagItem> tags)
{
    std::vector<TagItem> list(tags);
    list.push_back({TAG_DONE, 0});
    return ui::setAttrs(object, list.data());
}

// The position is as stored in the gadget, thus relative to its window or canvas and not to the
// screen.
inline ui::Box boxOf(ui::Object* gadget)
{
    const ui::Gadget* g = ui::gadgetOf(gadget);
    return {g->LeftEdge, g->TopEdge, g->Width, g->Height};
}

// A pointer needs reinterpret_cast and a number static_cast, and neither cast fits both. With if
// constexpr the branch that does not fit the type is never compiled.
template <typename T>
uintptr_t tagValue(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<uintptr_t>(value);
    else
        return static_cast<uintptr_t>(value);
}

} // namespace test

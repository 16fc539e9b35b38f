/*
 * Forwards pen and disk-font calls to the display layer after announcing each one to enterCall,
 * which can refuse the two that obtain something.
 */
#include "Graphics.h"

#include "platform/display/ColorMap.h"
#include "platform/display/FontEngine.h"
#include "platform/display/TextAttr.h"
#include "platform/ui/boopsi/ApiCalls.h"

namespace ui {

int obtainBestPen(display::ColorMap& colorMap, uint32_t red, uint32_t green, uint32_t blue) noexcept
{
    if (!detail::enterCall({.name = "obtainBestPen", .canFail = true}))
        return -1;
    return colorMap.obtainBestPen(red, green, blue);
}

void releasePen(display::ColorMap& colorMap, int pen) noexcept
{
    // The answer is ignored here and in closeFont: a give-back goes ahead regardless, so a pen or
    // font once obtained is not kept.
    detail::enterCall({.name = "releasePen", .attribute = static_cast<uint32_t>(pen)});
    colorMap.releasePen(pen);
}

display::TextFont* openDiskFont(const display::TextAttr& attr)
{
    if (!detail::enterCall({.name = "openDiskFont", .publicName = attr.ta_Name, .canFail = true}))
        return nullptr;
    return display::openDiskFont(attr);
}

void closeFont(display::TextFont* font) noexcept
{
    detail::enterCall({.name = "closeFont"});
    display::closeFont(font);
}

} // namespace ui

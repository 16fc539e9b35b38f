/*
 * Opens the screen through the base class and makes colours against its colour map, from red,
 * green and blue or from a draw info pen. The palette is static, so a caller can build it before a
 * screen exists.
 */
#include "GameScreen.h"

#include "gui/map/FontTable.h"
#include "gui/toolkit/Color.h"
#include "gui/toolkit/ColorTable.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/Screen.h"

namespace {

constexpr const char* PUBLIC_NAME_BASE = "Zel";
constexpr int SCREEN_FONT = 0;

// Repeats an 8-bit part over all 32 bits: 136 (0x88) becomes 0x88888888 and 255 becomes
// 0xFFFFFFFF. Parts must not exceed 255.
constexpr ColorTable::Rgb rgb(uint32_t red, uint32_t green, uint32_t blue) noexcept
{
    return {red * 0x01010101u, green * 0x01010101u, blue * 0x01010101u};
}

// The position is the pen number, so reordering entries recolours whatever draws with them.
constexpr ColorTable::Rgb PALETTE[] = {
    rgb(136, 136, 136), rgb(0, 0, 0), rgb(255, 255, 255), rgb(102, 136, 255), rgb(170, 34, 34),
    rgb(119, 119, 119), rgb(187, 136, 85), rgb(238, 221, 34), rgb(85, 119, 85), rgb(102, 34, 0),
    rgb(85, 85, 85), rgb(119, 102, 68), rgb(170, 153, 17), rgb(51, 85, 51), rgb(187, 204, 255),
};

} // namespace

GameScreen::GameScreen(const FontTable& fonts, const std::string& title, const ScreenMode& mode,
    const ColorTable& colors)
    : VideoScreen(mode, colors, *fonts.getFont(SCREEN_FONT), title, PUBLIC_NAME_BASE)
{
}

ColorTable GameScreen::palette()
{
    ColorTable table;
    for (const ColorTable::Rgb& color : PALETTE)
        table.add(color);
    table.setPointerColors(rgb(0, 0, 0), rgb(255, 255, 255), rgb(255, 0, 0));
    return table;
}

std::unique_ptr<Color> GameScreen::createColor(uint8_t red, uint8_t green, uint8_t blue) const
{
    return std::make_unique<Color>(getScreen()->ViewPort.ColorMap, red, green, blue);
}

std::unique_ptr<Color> GameScreen::getColor(int drawInfoIndex) const
{
    // An index outside the pen array falls back to entry 0 instead of reading past the end.
    const int index = drawInfoIndex >= 0 && drawInfoIndex < ui::NUMDRIPENS ? drawInfoIndex : 0;
    return std::make_unique<Color>(getScreen()->ViewPort.ColorMap, getDrawInfo()->dri_Pens[index]);
}

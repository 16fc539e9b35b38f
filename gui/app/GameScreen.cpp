/*
 * Sets up the client's screen in font 0 of the table and makes its colours. palette builds the
 * fixed colour table that a caller can hand to the constructor, while createColor and getColor
 * allocate Color objects on the screen's colour map, from red, green and blue or from one of the
 * screen's own pens.
 */
#include "GameScreen.h"

#include "FontTable.h"
#include "gui/toolkit/Color.h"
#include "platform/ui/intuition/DrawInfo.h"
#include "platform/ui/intuition/Screen.h"

GameScreen::GameScreen(const FontTable& fonts, const std::string& title, const ScreenMode& mode, const ColorTable& colors)
    : VideoScreen(mode, colors, *fonts.getFont(0), title, "Zel")
{
}

namespace {

ColorTable::Rgb rgb(uint8_t red, uint8_t green, uint8_t blue)
{
    // Multiplying repeats the byte in all four bytes of the value: 136 (0x88) becomes 0x88888888,
    // and 255 becomes 0xFFFFFFFF, which still fits 32 bits.
    constexpr uint32_t spread = 0x01010101;
    return {red * spread, green * spread, blue * spread};
}

// A row's position is its pen number, so the order matters.
constexpr uint8_t PALETTE[][3] = {
    {136, 136, 136}, {0, 0, 0}, {255, 255, 255}, {102, 136, 255}, {170, 34, 34}, {119, 119, 119},
    {187, 136, 85}, {238, 221, 34}, {85, 119, 85}, {102, 34, 0}, {85, 85, 85}, {119, 102, 68},
    {170, 153, 17}, {51, 85, 51}, {187, 204, 255},
};

} // namespace

ColorTable GameScreen::palette()
{
    ColorTable colors;
    for (const auto& pen : PALETTE)
        colors.add(rgb(pen[0], pen[1], pen[2]));
    colors.setPointerColors(rgb(0, 0, 0), rgb(255, 255, 255), rgb(255, 0, 0));
    return colors;
}

Color* GameScreen::createColor(uint8_t red, uint8_t green, uint8_t blue) const
{
    return new Color(getScreen()->ViewPort.ColorMap, red, green, blue);
}

// The caller owns this colour too.
Color* GameScreen::getColor(uint32_t index) const
{
    const int usable = index < ui::NUMDRIPENS ? static_cast<int>(index) : 0;
    return new Color(getScreen()->ViewPort.ColorMap, getDrawInfo()->dri_Pens[usable]);
}

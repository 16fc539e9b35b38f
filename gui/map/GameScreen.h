#pragma once

#include "gui/map/ScreenColors.h"
#include "gui/toolkit/VideoScreen.h"

#include <string>

class ColorTable;
class FontTable;
class ScreenMode;

// The client's own public screen "Zel.N", in a 24-bit mode with the game's palette and font 0 of
// the font table. It hands out the pens the client draws with.
class GameScreen : public VideoScreen, public ScreenColors {
public:
    // Opens the screen. Throws what VideoScreen throws: bad_screen_mode, bad_screen_name or
    // std::bad_alloc.
    GameScreen(const FontTable& fonts, const std::string& title, const ScreenMode& mode, const ColorTable& colors);

    // The palette of every game screen: pens 0 to 14, and the pointer's black, white and red.
    static ColorTable palette();

    std::unique_ptr<Color> createColor(uint8_t red, uint8_t green, uint8_t blue) const override;
    std::unique_ptr<Color> getColor(int drawInfoIndex) const override;
};

#pragma once

#include "gui/toolkit/VideoScreen.h"

#include <cstdint>
#include <string>

#include "gui/toolkit/ColorTable.h"

class Color;
class FontTable;
class ScreenMode;

// The client's public screen, in the client's first font, public under "Zel.N".
class GameScreen : public VideoScreen {
public:
    // Throws what VideoScreen throws.
    GameScreen(const FontTable& fonts, const std::string& title, const ScreenMode& mode, const ColorTable& colors);

    // The palette of every game screen: pens 0 to 14, and the pointer's black, white and red.
    static ColorTable palette();

    // A new colour that holds a shared pen of that colour; the caller owns it.
    Color* createColor(uint8_t red, uint8_t green, uint8_t blue) const;
    // A new colour describing the screen pen of that draw-information index (above 44: index 0).
    Color* getColor(uint32_t index) const;
};

#pragma once

// Draw info: which of a screen's pens each part of the look is drawn in, and the screen's font.
// Every screen of the layer has the same pens: with the game's palette a grey ground, black
// text and details, white shine and bar, and a blue fill.

#include "platform/Tags.h"

#include <cstdint>

namespace display {
class TextFont;
}

namespace ui {

struct Screen;

// Indexes of DrawInfo::dri_Pens.
constexpr int DETAILPEN = 0;
constexpr int BLOCKPEN = 1;
constexpr int TEXTPEN = 2;
constexpr int SHINEPEN = 3;
constexpr int SHADOWPEN = 4;
constexpr int FILLPEN = 5;
constexpr int FILLTEXTPEN = 6;
constexpr int BACKGROUNDPEN = 7;
constexpr int HIGHLIGHTTEXTPEN = 8;
constexpr int BARDETAILPEN = 9;
constexpr int BARBLOCKPEN = 10;
constexpr int BARTRIMPEN = 11;
// Indexes up to 44 exist; those after BARTRIMPEN are pen 0.
constexpr int NUMDRIPENS = 45;

struct DrawInfo {
    uint16_t dri_Version;
    uint16_t dri_NumPens;
    uint16_t* dri_Pens; // NUMDRIPENS pens, then 0xFFFF
    display::TextFont* dri_Font;
    uint16_t dri_Depth;
    Screen* dri_Screen;
};

// The screen pen of a draw-info index; pen 0 for an index out of 0 to NUMDRIPENS - 1.
uint16_t drawInfoPen(int index) noexcept;

// The screen's draw info, until freeScreenDrawInfo; null for null or no memory.
DrawInfo* getScreenDrawInfo(Screen* screen);
// Frees a draw info of getScreenDrawInfo; null is ignored.
void freeScreenDrawInfo(Screen* screen, DrawInfo* drawInfo) noexcept;

// Preferences of the look for the screen of the draw info; accepted, and no look changes with
// them. Returns the number of tags taken.
uint32_t setGUIAttrs(void* reserved, DrawInfo* drawInfo, const TagItem* tags);

} // namespace ui

#pragma once

// Screens: what a program sees of an open screen, and the tags it is opened with. A screen has
// a 32-bit framebuffer (depth 24) composed from the screen bar and its windows, a view port with
// its display mode and its 256-pen colour map, and the font of its bar and windows.

#include "platform/Tags.h"

#include <cstdint>

namespace display {
class BitMap;
class ColorMap;
struct TextAttr;
} // namespace display

namespace ui {

struct ViewPort {
    display::ColorMap* ColorMap;
    uint32_t ModeID;
};

struct Screen {
    int16_t LeftEdge;
    int16_t TopEdge;
    int16_t Width;
    int16_t Height;
    int8_t BarHeight; // the bar's ground; its trim line lies just below, windows start under it
    uint16_t Flags;
    const char* Title;
    const display::TextAttr* Font;
    ui::ViewPort ViewPort;
    display::BitMap* BitMap;
};

// Screen::Flags
constexpr uint16_t AUTOSCROLL = 0x4000;

// Tags of openScreenTags (and of getScreenAttrs, where they are marked so).
constexpr uint32_t SA_Width = 0x80000023;        // also getScreenAttrs
constexpr uint32_t SA_Height = 0x80000024;       // also getScreenAttrs
constexpr uint32_t SA_Depth = 0x80000025;
constexpr uint32_t SA_Title = 0x80000028;
constexpr uint32_t SA_ErrorCode = 0x8000002A;    // address of a 32-bit word that gets the OSERR_ code
constexpr uint32_t SA_Font = 0x8000002B;         // address of a TextAttr
constexpr uint32_t SA_Type = 0x8000002D;
constexpr uint32_t SA_PubName = 0x8000002F;
constexpr uint32_t SA_PubSig = 0x80000030;       // a signal bit of ours, raised when the last window goes
constexpr uint32_t SA_DisplayID = 0x80000032;    // also getScreenAttrs
constexpr uint32_t SA_Overscan = 0x80000034;
constexpr uint32_t SA_AutoScroll = 0x80000039;
constexpr uint32_t SA_Pens = 0x8000003A;
constexpr uint32_t SA_SharePens = 0x80000040;
constexpr uint32_t SA_Interleaved = 0x80000042;
constexpr uint32_t SA_Colors32 = 0x80000043;     // a table of runs for display::ColorMap::loadRGB32
constexpr uint32_t SA_MinimizeISG = 0x80000049;
constexpr uint32_t SA_OffScreenDragging = 0x8000004A;

// SA_Type
constexpr uintptr_t PUBLICSCREEN = 2;

// Why a screen did not open.
constexpr uint32_t OSERR_NOMONITOR = 1;     // no display to show it on
constexpr uint32_t OSERR_NOMEM = 3;
constexpr uint32_t OSERR_PUBNOTUNIQUE = 5;  // another public screen has the name
constexpr uint32_t OSERR_UNKNOWNMODE = 6;   // the display id is no mode
constexpr uint32_t OSERR_TOODEEP = 7;       // more than 24 bits asked for
constexpr uint32_t OSERR_NOTAVAILABLE = 9;  // the desktop cannot show the mode, or not at that size or depth

// The screen the tags describe, shown at once, or null with the reason in the SA_ErrorCode word.
// The mode is SA_DisplayID (else a window of SA_Width x SA_Height, 800 x 600 by default); the
// size and SA_Depth, when given, must be the mode's (depth 24). The font is SA_Font, else DejaVu
// Sans 14; a font that cannot be opened fails as no memory. With SA_PubName the screen is a
// public screen, private until pubScreenStatus makes it public.
Screen* openScreenTags(const TagItem* tags);
// Closes the screen; false, changing nothing, while windows or locks are on it. Null is refused.
bool closeScreen(Screen* screen);
// Fills the 32-bit words whose addresses the tags of SA_DisplayID, SA_Width and SA_Height hold;
// the number of words filled.
uint32_t getScreenAttrs(Screen* screen, const TagItem* tags);

// The display id of the mode the view port shows; display::INVALID_ID for null.
uint32_t getVPModeID(const ViewPort* viewPort) noexcept;
// Sets a pen of the view port's colour map (guns left-justified in 32 bits); null is ignored.
void setRGB32(ViewPort* viewPort, uint32_t pen, uint32_t red, uint32_t green, uint32_t blue) noexcept;

} // namespace ui

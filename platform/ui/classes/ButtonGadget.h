#pragma once

// "button.gadget": a push button showing a text, a number, a glyph or an image inside its bevel,
// justified left, centred or right. Pressed it is recessed in the FILL pen; disabled it is
// ghosted and read-only it looks as usual; neither can be pressed. A release over it reports a
// gadget-up (with GA_RelVerify).

#include <cstdint>

namespace ui {

constexpr const char* BUTTON_CLASS_NAME = "button.gadget";

constexpr uint32_t GA_Text = 0x80030009;              // copied; get gives the copy
constexpr uint32_t GA_Image = 0x8003000A;             // an image object, not owned
constexpr uint32_t GA_TextAttr = 0x80030028;          // a display::TextAttr; null: DejaVu Sans 14
constexpr uint32_t BUTTON_BevelStyle = 0x8400000D;    // BVS_BUTTON by default
constexpr uint32_t BUTTON_Justification = 0x84000010; // BCJ_, centred by default
constexpr uint32_t BUTTON_AutoButton = 0x84000012;    // a BAG_ glyph, 0 none
constexpr uint32_t BUTTON_DomainString = 0x84000014;  // the text the button is sized by (copied)
constexpr uint32_t BUTTON_Integer = 0x84000015;       // shown in place of the text
constexpr uint32_t BUTTON_ImageOption = 0x84000039;   // accepted, without effect

constexpr uintptr_t BCJ_LEFT = 0;
constexpr uintptr_t BCJ_CENTER = 1;
constexpr uintptr_t BCJ_RIGHT = 2;

constexpr uintptr_t BAG_POPFILE = 1;
constexpr uintptr_t BAG_POPDRAWER = 2;
constexpr uintptr_t BAG_POPFONT = 3;
constexpr uintptr_t BAG_CHECKBOX = 4;
constexpr uintptr_t BAG_UPARROW = 6;
constexpr uintptr_t BAG_DNARROW = 7;
constexpr uintptr_t BAG_RTARROW = 8;
constexpr uintptr_t BAG_LFARROW = 9;
constexpr uintptr_t BAG_POPTIME = 10;
constexpr uintptr_t BAG_POPSCREEN = 11;

} // namespace ui

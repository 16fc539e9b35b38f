#pragma once

// "string.gadget": a one-line text field. A click or ActivateGadget puts the cursor in; keys
// edit the text (see LineEditor); Return or Tab end the edit with a gadget-up (with
// GA_RelVerify); a click elsewhere ends it without one. Ctrl+C, Ctrl+X and Ctrl+V copy, cut and
// paste the whole text through the clipboard. A text set by the program reports nothing.

#include <cstdint>

namespace ui {

constexpr const char* STRING_CLASS_NAME = "string.gadget";

constexpr uint32_t STRINGA_MaxChars = 0x80032001;   // 128 by default; longer texts are cut
constexpr uint32_t STRINGA_BufferPos = 0x80032005;  // the cursor: characters before it
constexpr uint32_t STRINGA_Font = 0x80032008;       // a display::TextFont, not owned
constexpr uint32_t STRINGA_TextVal = 0x80032012;    // Latin-1, copied; get gives the field's text
constexpr uint32_t STRINGA_MinVisible = 0x85055000; // characters shown at least (10 by default)
constexpr uint32_t STRINGA_HookType = 0x85055001;   // SHK_ value
constexpr uint32_t STRINGA_Option = 0x8505500A;     // accepted, without effect

constexpr uintptr_t SHK_CUSTOM = 0;
constexpr uintptr_t SHK_IPADDRESS = 2; // digits, dots and the colon before a port

// The field's default length limit.
constexpr uintptr_t STRING_MAX_CHARS = 128;

} // namespace ui

#pragma once

// "integer.gadget": a text field holding a number between its minimum and maximum. It edits like
// string.gadget; the number is read when the edit ends (Return, Tab, a click elsewhere, or the
// field losing activation otherwise), clamped to the range, and text that is no number keeps the
// last value. Return, Tab and a click elsewhere send a gadget-up (with GA_RelVerify); a number
// set by the program reports nothing.

#include <cstdint>

namespace ui {

constexpr const char* INTEGER_CLASS_NAME = "integer.gadget";

constexpr uint32_t INTEGER_Number = 0x85002001;
constexpr uint32_t INTEGER_MaxChars = 0x85002002;   // as STRINGA_MaxChars
constexpr uint32_t INTEGER_Minimum = 0x85002003;
constexpr uint32_t INTEGER_Maximum = 0x85002004;
constexpr uint32_t INTEGER_MinVisible = 0x85002006; // characters shown at least

} // namespace ui

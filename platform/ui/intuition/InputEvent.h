#pragma once

// Input events: what the input engine makes of the display's events and hands to the active
// gadget (GM_GOACTIVE, GM_HANDLEINPUT), and the codes and qualifiers they and IntuiMessages carry.

#include <cstdint>

namespace ui {

// InputEvent::ie_Class
constexpr uint8_t IECLASS_RAWKEY = 0x01;
constexpr uint8_t IECLASS_RAWMOUSE = 0x02;
constexpr uint8_t IECLASS_TIMER = 0x06;      // about ten a second while a gadget is active
constexpr uint8_t IECLASS_MOUSEWHEEL = 0x17; // ie_x and ie_y: the wheel's steps (ie_y < 0: up)

// Mouse codes: a button's press, and with IECODE_UP_PREFIX its release.
constexpr uint16_t IECODE_LBUTTON = 0x68;
constexpr uint16_t IECODE_RBUTTON = 0x69;
constexpr uint16_t IECODE_MBUTTON = 0x6A;
constexpr uint16_t IECODE_UP_PREFIX = 0x80;
constexpr uint16_t IECODE_NOBUTTON = 0xFF;   // the pointer moved
constexpr uint16_t SELECTDOWN = IECODE_LBUTTON;
constexpr uint16_t SELECTUP = IECODE_LBUTTON | IECODE_UP_PREFIX;
constexpr uint16_t MENUDOWN = IECODE_RBUTTON;
constexpr uint16_t MENUUP = IECODE_RBUTTON | IECODE_UP_PREFIX;
constexpr uint16_t MIDDLEDOWN = IECODE_MBUTTON;
constexpr uint16_t MIDDLEUP = IECODE_MBUTTON | IECODE_UP_PREFIX;

// Raw key codes of the keys the layer reports (a release adds IECODE_UP_PREFIX).
constexpr uint16_t RAWKEY_TAB = 0x42;
constexpr uint16_t RAWKEY_BACKSPACE = 0x41;
constexpr uint16_t RAWKEY_ENTER = 0x43;
constexpr uint16_t RAWKEY_RETURN = 0x44;
constexpr uint16_t RAWKEY_ESC = 0x45;
constexpr uint16_t RAWKEY_DEL = 0x46;
constexpr uint16_t RAWKEY_PAGEUP = 0x48;
constexpr uint16_t RAWKEY_PAGEDOWN = 0x49;
constexpr uint16_t RAWKEY_CRSRUP = 0x4C;
constexpr uint16_t RAWKEY_CRSRDOWN = 0x4D;
constexpr uint16_t RAWKEY_CRSRRIGHT = 0x4E;
constexpr uint16_t RAWKEY_CRSRLEFT = 0x4F;
constexpr uint16_t RAWKEY_HOME = 0x70;
constexpr uint16_t RAWKEY_END = 0x71;

// Qualifiers: keys and buttons held.
constexpr uint16_t IEQUALIFIER_LSHIFT = 0x0001;
constexpr uint16_t IEQUALIFIER_RSHIFT = 0x0002;
constexpr uint16_t IEQUALIFIER_CAPSLOCK = 0x0004;
constexpr uint16_t IEQUALIFIER_CONTROL = 0x0008;
constexpr uint16_t IEQUALIFIER_LALT = 0x0010;
constexpr uint16_t IEQUALIFIER_RALT = 0x0020;
constexpr uint16_t IEQUALIFIER_LCOMMAND = 0x0040;
constexpr uint16_t IEQUALIFIER_RCOMMAND = 0x0080;
constexpr uint16_t IEQUALIFIER_MIDBUTTON = 0x1000;
constexpr uint16_t IEQUALIFIER_RBUTTON = 0x2000;
constexpr uint16_t IEQUALIFIER_LEFTBUTTON = 0x4000;
constexpr uint16_t IEQUALIFIER_BUTTONS = IEQUALIFIER_MIDBUTTON | IEQUALIFIER_RBUTTON | IEQUALIFIER_LEFTBUTTON;

struct InputEvent {
    InputEvent* ie_NextEvent;
    uint8_t ie_Class;
    uint8_t ie_SubClass;
    uint16_t ie_Code;
    uint16_t ie_Qualifier;
    // Mouse events: the pointer on the screen; wheel events: the wheel's steps.
    int16_t ie_x;
    int16_t ie_y;
    uint32_t ie_Seconds;
    uint32_t ie_Micros;
    uint8_t ie_Latin1; // a key's ISO-8859-1 character, 0 when none
};

} // namespace ui

/*
 * Checks the three translations from SDL input to what the layer works with: key to raw code,
 * modifiers and mouse buttons to qualifier bits, and key with modifiers to command character. Each
 * has a table of cases and one test that walks it. The tables hold SDL constants and the functions
 * take plain values, so no window or event is involved.
 */
#include "platform/display_sdl/SdlKeys.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct KeyCase {
    SDL_Keycode key;
    // Empty for a key without a code. 0 can't stand for that, as it is the backquote's code.
    std::optional<uint16_t> code;
};

// Codes the text fields and menus act on, and the rest of a full keyboard.
constexpr KeyCase KEYS[] = {
    // The main block, by the character its key types.
    {SDLK_BACKQUOTE, 0x00}, {SDLK_1, 0x01}, {SDLK_0, 0x0A}, {SDLK_BACKSLASH, 0x0D},
    {SDLK_q, 0x10}, {SDLK_RIGHTBRACKET, 0x1B}, {SDLK_a, 0x20}, {SDLK_QUOTE, 0x2A},
    {SDLK_z, 0x31}, {SDLK_SLASH, 0x3A}, {SDLK_SPACE, 0x40},
    // Named keys.
    {SDLK_BACKSPACE, 0x41}, {SDLK_TAB, 0x42}, {SDLK_KP_ENTER, 0x43}, {SDLK_RETURN, 0x44},
    {SDLK_ESCAPE, 0x45}, {SDLK_DELETE, 0x46}, {SDLK_PAGEUP, 0x48}, {SDLK_PAGEDOWN, 0x49},
    {SDLK_UP, 0x4C}, {SDLK_DOWN, 0x4D}, {SDLK_RIGHT, 0x4E}, {SDLK_LEFT, 0x4F},
    {SDLK_HOME, 0x70}, {SDLK_END, 0x71}, {SDLK_HELP, 0x5F},
    // Function keys.
    {SDLK_F1, 0x50}, {SDLK_F2, 0x51}, {SDLK_F3, 0x52}, {SDLK_F4, 0x53}, {SDLK_F5, 0x54},
    {SDLK_F6, 0x55}, {SDLK_F7, 0x56}, {SDLK_F8, 0x57}, {SDLK_F9, 0x58}, {SDLK_F10, 0x59},
    // The numeric keypad.
    {SDLK_KP_0, 0x0F}, {SDLK_KP_1, 0x1D}, {SDLK_KP_2, 0x1E}, {SDLK_KP_3, 0x1F}, {SDLK_KP_4, 0x2D},
    {SDLK_KP_5, 0x2E}, {SDLK_KP_6, 0x2F}, {SDLK_KP_7, 0x3D}, {SDLK_KP_8, 0x3E}, {SDLK_KP_9, 0x3F},
    {SDLK_KP_PERIOD, 0x3C}, {SDLK_KP_MINUS, 0x4A}, {SDLK_KP_LEFTPAREN, 0x5A},
    {SDLK_KP_RIGHTPAREN, 0x5B}, {SDLK_KP_DIVIDE, 0x5C}, {SDLK_KP_MULTIPLY, 0x5D},
    {SDLK_KP_PLUS, 0x5E},
    // Modifiers.
    {SDLK_LSHIFT, 0x60}, {SDLK_RSHIFT, 0x61}, {SDLK_CAPSLOCK, 0x62}, {SDLK_LCTRL, 0x63},
    {SDLK_RCTRL, 0x63}, {SDLK_LALT, 0x64}, {SDLK_RALT, 0x65}, {SDLK_LGUI, 0x66}, {SDLK_RGUI, 0x67},
    // Keys the layer has no code for, and characters of no key of the block.
    {SDLK_F11, std::nullopt}, {SDLK_INSERT, std::nullopt}, {SDLK_PRINTSCREEN, std::nullopt},
    {SDLK_KP_EQUALS, std::nullopt}, {SDLK_UNKNOWN, std::nullopt}, {'A', std::nullopt},
    {0xE9, std::nullopt},
};

// Both Ctrl keys share 0x63, while Shift, Alt and GUI keep left and right apart. SDL names a
// letter key by its lower-case character, so 'A' is no key and has no code.
TEST(SdlKeys, EveryKeyHasItsRawCode)
{
    for (const KeyCase& each : KEYS)
        EXPECT_EQ(display::rawKeyOf(each.key), each.code) << SDL_GetKeyName(each.key) << " (" << each.key << ")";
}

struct QualifierCase {
    uint32_t mod;
    uint32_t buttons;
    uint16_t qualifier;
};

// Num Lock and the X1 button add no bit. The last row shows that bits combine: 0x0001 for left
// Shift, 0x0008 for Ctrl, 0x4000 and 0x2000 for the left and right buttons give 0x6009.
constexpr QualifierCase QUALIFIERS[] = {
    {KMOD_NONE, 0, 0x0000},
    {KMOD_LSHIFT, 0, 0x0001},
    {KMOD_RSHIFT, 0, 0x0002},
    {KMOD_CAPS, 0, 0x0004},
    {KMOD_LCTRL, 0, 0x0008},
    {KMOD_RCTRL, 0, 0x0008},
    {KMOD_LALT, 0, 0x0010},
    {KMOD_RALT, 0, 0x0020},
    {KMOD_LGUI, 0, 0x0040},
    {KMOD_RGUI, 0, 0x0080},
    {KMOD_NUM, 0, 0x0000},
    {KMOD_NONE, SDL_BUTTON_LMASK, 0x4000},
    {KMOD_NONE, SDL_BUTTON_MMASK, 0x1000},
    {KMOD_NONE, SDL_BUTTON_RMASK, 0x2000},
    {KMOD_NONE, SDL_BUTTON_X1MASK, 0x0000},
    {KMOD_LSHIFT | KMOD_RCTRL, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, 0x6009},
};

TEST(SdlKeys, ModifiersAndButtonsGiveTheirQualifiers)
{
    for (const QualifierCase& each : QUALIFIERS)
        EXPECT_EQ(display::qualifierOf(each.mod, each.buttons), each.qualifier)
            << std::hex << "mod " << each.mod << ", buttons " << each.buttons;
}

struct CommandCase {
    SDL_Keycode key;
    uint32_t mod;
    // Empty when the key brings no command character, as for F1, Return and Space.
    std::optional<uint8_t> character;
};

// What a key held with Ctrl brings to the menus' command keys: "About..." is Ctrl+?.
constexpr CommandCase COMMANDS[] = {
    {SDLK_n, KMOD_LCTRL, 'n'},
    {SDLK_n, KMOD_LCTRL | KMOD_LSHIFT, 'n'},
    {SDLK_q, KMOD_RGUI, 'q'},
    {SDLK_SLASH, KMOD_LCTRL | KMOD_LSHIFT, '?'},
    {SDLK_SLASH, KMOD_RCTRL | KMOD_RSHIFT, '?'},
    {SDLK_SLASH, KMOD_LCTRL, '/'},
    {SDLK_1, KMOD_LCTRL, '1'},
    {SDLK_1, KMOD_LCTRL | KMOD_LSHIFT, '!'},
    {SDLK_BACKQUOTE, KMOD_LCTRL | KMOD_LSHIFT, '~'},
    {SDLK_QUOTE, KMOD_LCTRL | KMOD_LSHIFT, '"'},
    {SDLK_BACKSLASH, KMOD_LCTRL | KMOD_LSHIFT, '|'},
    {SDLK_F1, KMOD_LCTRL, std::nullopt},
    {SDLK_RETURN, KMOD_LCTRL, std::nullopt},
    {SDLK_SPACE, KMOD_LCTRL, std::nullopt},
    {SDLK_KP_DIVIDE, KMOD_LCTRL | KMOD_LSHIFT, std::nullopt},
};

// Shift picks the upper character of a US keyboard for digits and signs, so Shift with 1 gives
// '!', but a letter stays lower case: Ctrl+Shift+N is still 'n'. The keypad's divide key gives
// nothing, with or without a '/' printed on it.
TEST(SdlKeys, ACommandKeyBringsTheCharacterItsKeyTypes)
{
    for (const CommandCase& each : COMMANDS)
        EXPECT_EQ(display::commandCharacterOf(each.key, each.mod), each.character)
            << SDL_GetKeyName(each.key) << ", mod " << std::hex << each.mod;
}

} // namespace

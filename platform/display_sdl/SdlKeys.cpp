/*
 * Translates SDL key codes, modifier masks and button masks by lookups in constant tables, with no
 * state kept. Special and keypad keys are matched one by one, while printed keys get their raw
 * code from their place in a row string. Characters for command keys come from two parallel
 * strings matched by index.
 */
#include "SdlKeys.h"

#include <SDL2/SDL.h>

#include <string_view>

namespace display {

namespace {

// A key's code is firstCode plus its place in keys: 'e' is third in the row from 0x10, so 0x12.
// The order of the characters is therefore part of the mapping.
struct KeyRow {
    std::string_view keys;
    uint16_t firstCode;
};

// The main block's rows by their first raw code.
constexpr KeyRow ROWS[] = {
    {"`1234567890-=\\", 0x00},
    {"qwertyuiop[]", 0x10},
    {"asdfghjkl;'", 0x20},
    {"zxcvbnm,./", 0x31},
};

struct NamedKey {
    int32_t sdlKey;
    uint16_t code;
};

// Both Ctrl keys share 0x63, so the raw code does not tell them apart.
constexpr NamedKey NAMED[] = {
    {SDLK_SPACE, 0x40}, {SDLK_BACKSPACE, 0x41}, {SDLK_TAB, 0x42}, {SDLK_KP_ENTER, 0x43},
    {SDLK_RETURN, 0x44}, {SDLK_ESCAPE, 0x45}, {SDLK_DELETE, 0x46}, {SDLK_PAGEUP, 0x48},
    {SDLK_PAGEDOWN, 0x49}, {SDLK_UP, 0x4C}, {SDLK_DOWN, 0x4D}, {SDLK_RIGHT, 0x4E},
    {SDLK_LEFT, 0x4F}, {SDLK_HOME, 0x70}, {SDLK_END, 0x71}, {SDLK_HELP, 0x5F},
    {SDLK_F1, 0x50}, {SDLK_F2, 0x51}, {SDLK_F3, 0x52}, {SDLK_F4, 0x53}, {SDLK_F5, 0x54},
    {SDLK_F6, 0x55}, {SDLK_F7, 0x56}, {SDLK_F8, 0x57}, {SDLK_F9, 0x58}, {SDLK_F10, 0x59},
    {SDLK_LSHIFT, 0x60}, {SDLK_RSHIFT, 0x61}, {SDLK_CAPSLOCK, 0x62}, {SDLK_LCTRL, 0x63},
    {SDLK_RCTRL, 0x63}, {SDLK_LALT, 0x64}, {SDLK_RALT, 0x65}, {SDLK_LGUI, 0x66}, {SDLK_RGUI, 0x67},
    // The numeric keypad, where its keys lie among the main block's codes.
    {SDLK_KP_0, 0x0F}, {SDLK_KP_1, 0x1D}, {SDLK_KP_2, 0x1E}, {SDLK_KP_3, 0x1F}, {SDLK_KP_4, 0x2D},
    {SDLK_KP_5, 0x2E}, {SDLK_KP_6, 0x2F}, {SDLK_KP_7, 0x3D}, {SDLK_KP_8, 0x3E}, {SDLK_KP_9, 0x3F},
    {SDLK_KP_PERIOD, 0x3C}, {SDLK_KP_MINUS, 0x4A}, {SDLK_KP_LEFTPAREN, 0x5A},
    {SDLK_KP_RIGHTPAREN, 0x5B}, {SDLK_KP_DIVIDE, 0x5C}, {SDLK_KP_MULTIPLY, 0x5D}, {SDLK_KP_PLUS, 0x5E},
};

// The main block's printed symbols unshifted and shifted, in the same order.
constexpr std::string_view UNSHIFTED = "`1234567890-=[]\\;',./";
// Each character must stand at the index of its unshifted partner; the assert below checks only
// the lengths.
constexpr std::string_view SHIFTED = "~!@#$%^&*()_+{}|:\"<>?";
static_assert(UNSHIFTED.size() == SHIFTED.size());

} // namespace

std::optional<uint16_t> rawKeyOf(int32_t sdlKey) noexcept
{
    for (const NamedKey& named : NAMED)
        if (named.sdlKey == sdlKey)
            return named.code;
    // SDL marks keys without a character by a high bit; cut to a char, the menu key (0x40000065)
    // would pass for 'e'.
    if (sdlKey > 0 && sdlKey < 0x80)
        for (const KeyRow& row : ROWS)
            if (const size_t at = row.keys.find(static_cast<char>(sdlKey)); at != std::string_view::npos)
                return static_cast<uint16_t>(row.firstCode + at);
    return std::nullopt;
}

uint16_t qualifierOf(uint32_t sdlMod, uint32_t sdlButtons) noexcept
{
    struct Flag {
        uint32_t sdl;
        uint16_t qualifier;
    };
    // KMOD_CTRL covers both sides. Left Shift with the left button held gives 0x0001 | 0x4000 =
    // 0x4001.
    static constexpr Flag MODS[] = {
        {KMOD_LSHIFT, 0x0001}, {KMOD_RSHIFT, 0x0002}, {KMOD_CAPS, 0x0004}, {KMOD_CTRL, 0x0008},
        {KMOD_LALT, 0x0010}, {KMOD_RALT, 0x0020}, {KMOD_LGUI, 0x0040}, {KMOD_RGUI, 0x0080},
    };
    static constexpr Flag BUTTONS[] = {
        {SDL_BUTTON_MMASK, 0x1000}, {SDL_BUTTON_RMASK, 0x2000}, {SDL_BUTTON_LMASK, 0x4000},
    };
    uint16_t qualifier = 0;
    for (const Flag& flag : MODS)
        if (sdlMod & flag.sdl)
            qualifier |= flag.qualifier;
    for (const Flag& flag : BUTTONS)
        if (sdlButtons & flag.sdl)
            qualifier |= flag.qualifier;
    return qualifier;
}

std::optional<uint8_t> commandCharacterOf(int32_t sdlKey, uint32_t sdlMod) noexcept
{
    // Letters stay lower case even with Shift held.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<uint8_t>(sdlKey);
    // Without this range check F4 (0x4000003D) would be cut to '='.
    if (sdlKey <= 0 || sdlKey >= 0x80)
        return std::nullopt;
    const size_t at = UNSHIFTED.find(static_cast<char>(sdlKey));
    if (at == std::string_view::npos)
        return std::nullopt;
    return static_cast<uint8_t>((sdlMod & KMOD_SHIFT) ? SHIFTED[at] : UNSHIFTED[at]);
}

} // namespace display

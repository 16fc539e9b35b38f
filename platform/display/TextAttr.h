#pragma once

// What a font is asked for by: its name ("DejaVu Sans Bold.font"), its size as the line height in
// pixels, its style and flags.

#include <cstdint>

namespace display {

constexpr uint8_t FS_NORMAL = 0;
constexpr uint8_t FPF_DESIGNED = 0x40;

struct TextAttr {
    const char* ta_Name = nullptr; // not copied: the caller keeps it alive
    uint16_t ta_YSize = 0;
    uint8_t ta_Style = FS_NORMAL;
    uint8_t ta_Flags = 0;
};

} // namespace display

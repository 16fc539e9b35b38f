#pragma once

// The 256 pens of a screen and who uses them. Pens 0 to 14 hold the screen's palette and may be
// shared; 15 and 16 stay black; 17 to 19 are the pointer's colours; 20 to 255 are free for the
// programs to obtain. Guns are given as 32-bit values, left-justified; 8 bits of each are kept.

#include <array>
#include <cstdint>

namespace display {

class BitMap;

constexpr int PEN_COUNT = 256;
constexpr int PALETTE_PENS = 15;
constexpr int FIRST_FREE_PEN = 20;

class ColorMap {
public:
    // Every pen black.
    ColorMap() noexcept;

    // Loads a table of runs: a word (count << 16 | first pen), three guns per colour, and so on
    // until a count of 0. Pens beyond 255 are skipped.
    void loadRGB32(const uint32_t* table) noexcept;
    // A pen out of 0 to 255 is ignored.
    void setRGB32(int pen, uint32_t red, uint32_t green, uint32_t blue) noexcept;
    // 0x0RGB, the upper 4 bits of each gun; 0 for a pen out of range.
    uint16_t getRGB4(int pen) const noexcept;
    // The pen's colour as an opaque pixel word; the low 8 bits of the pen are used.
    uint32_t argb(uint32_t pen) const noexcept;

    // A shared pen of exactly this colour: one already in use by the palette or obtained before
    // (counted once more), else the lowest free pen from 20, set to the colour; -1 when none is free.
    int obtainBestPen(uint32_t red, uint32_t green, uint32_t blue) noexcept;
    // Gives back one use of an obtained pen; the last frees it. Other pens are left alone.
    void releasePen(int pen) noexcept;

private:
    enum class Use : uint8_t { Free, Palette, Fixed, Obtained };
    struct Pen {
        uint32_t rgb = 0;
        Use use = Use::Free;
        uint32_t users = 0;
    };
    std::array<Pen, PEN_COUNT> m_pens;
};

// The colour maps of the open screens, the newest last: a pen drawn on a bitmap of no screen is
// that pen of the newest screen.
void addScreenColorMap(ColorMap* colorMap);
void removeScreenColorMap(ColorMap* colorMap) noexcept;
// The bitmap's own colour map, else the newest screen's, else null.
const ColorMap* penColorMap(const BitMap& bitMap) noexcept;
// The pen's colour through penColorMap; black when there is no screen at all.
uint32_t penColor(const BitMap& bitMap, uint32_t pen) noexcept;

} // namespace display

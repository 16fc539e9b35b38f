#pragma once

// The drawing state over a bitmap: A and B pen (a pen number, or for the A pen also a packed
// colour), drawing mode, pen position and area pattern. With a layer, coordinates count from the
// layer's corner and drawing is confined to it; without, to the bitmap.

#include <cstdint>
#include <memory>

namespace display {

class BitMap;
struct DrawTarget;
struct Layer;
class TextFont;

constexpr uint8_t JAM1 = 0; // pattern gaps and text ground are left as they are
constexpr uint8_t JAM2 = 1; // pattern gaps in the B pen

constexpr int MAX_PATTERN_POWER = 8;

// Work memory the area fills are given; our fills need none, so it is only kept.
struct TmpRas {
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
};
struct AreaInfo {
    void* buffer = nullptr;
    int16_t maxVectors = 0;
};

// A cleared raster plane of one bit per pixel, rows of a whole number of 16-bit words; null for a
// size out of range or without memory.
std::unique_ptr<uint8_t[]> allocRaster(int width, int height);
void initTmpRas(TmpRas& tmpRas, uint8_t* buffer, uint32_t size) noexcept;
void initArea(AreaInfo& areaInfo, void* buffer, int16_t maxVectors) noexcept;

struct RastPort {
    BitMap* bitMap = nullptr;
    Layer* layer = nullptr;
    TmpRas* tmpRas = nullptr;
    AreaInfo* areaInfo = nullptr;

    // The low 8 bits of the pen; the A pen stops being a packed colour.
    void setAPen(uint32_t pen) noexcept;
    void setBPen(uint32_t pen) noexcept;
    void setDrMd(uint8_t mode) noexcept { m_drawMode = mode; }
    void setABPenDrMd(uint32_t aPen, uint32_t bPen, uint8_t mode) noexcept;
    // The A pen becomes this pixel word (alpha included), whatever the screen's pens hold.
    void setAPenColor(uint32_t argb) noexcept;
    // Fills use the pattern: 16-bit rows, 1 << power of them (power 0 to 8), aligned to the
    // bitmap; set bits in the A pen, gaps as the drawing mode says. Null: solid fills.
    void setAfPt(const uint16_t* pattern, uint8_t power) noexcept;
    // Text is drawn in this font (not owned); null: no text is drawn.
    void setFont(TextFont* font) noexcept { m_font = font; }

    void move(int16_t x, int16_t y) noexcept;
    // A one-pixel line in the A pen from the pen position to (x, y), both ends included; the pen
    // position moves there.
    void draw(int16_t x, int16_t y) noexcept;
    // Fills the rectangle between the corners, both inclusive; nothing when max lies below min.
    void rectFill(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY) noexcept;
    // Draws count ISO-8859-1 characters from the pen position, whose y is the baseline, in the A
    // pen (blended by coverage); JAM2 first fills their line box in the B pen. Ink may reach out of
    // the line box. The pen position moves right by their length.
    void text(const char* string, uint32_t count) noexcept;
    // The width the characters advance by; 0 without a font.
    int textLength(const char* string, uint32_t count) const noexcept;
    // The pixel's colour word (a pen's through the colour map); 0 outside what may be drawn.
    uint32_t readPixel(int16_t x, int16_t y) const noexcept;

    uint8_t drawMode() const noexcept { return m_drawMode; }
    int16_t penX() const noexcept { return m_penX; }
    int16_t penY() const noexcept { return m_penY; }
    TextFont* font() const noexcept { return m_font; }
    // The font's line height and baseline; 0 without a font.
    uint16_t txHeight() const noexcept;
    uint16_t txBaseline() const noexcept;
    // What the A pen puts into a 32-bit pixel of the bitmap.
    uint32_t aPenArgb() const noexcept;

private:
    struct Ink {
        bool shown;
        uint32_t value; // a pixel word, or a pen for a pen bitmap
    };
    Ink aInk() const noexcept;
    Ink bInk() const noexcept;
    bool patternBit(int x, int y) const noexcept;
    void drawGlyphs(const DrawTarget& target, const char* string, uint32_t count) const noexcept;

    uint8_t m_aPen = 1;
    uint8_t m_bPen = 0;
    bool m_aPenIsColor = false;
    uint32_t m_aPenColor = 0;
    uint8_t m_drawMode = JAM2;
    int16_t m_penX = 0;
    int16_t m_penY = 0;
    const uint16_t* m_pattern = nullptr;
    uint8_t m_patternPower = 0;
    TextFont* m_font = nullptr;
};

// The pixel at (x, y) of the RastPort, as RastPort::readPixel.
inline uint32_t p96ReadPixel(const RastPort& rastPort, int16_t x, int16_t y) noexcept
{
    return rastPort.readPixel(x, y);
}

} // namespace display

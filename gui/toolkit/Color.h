#pragma once

#include <cstdint>

namespace display {
class ColorMap;
}

// A screen pen and its colour, as fractions for the rasterizer and as a packed 0xAARRGGBB word.
class Color {
public:
    // Obtains a shared pen of exactly this colour and holds it until destruction; throws
    // std::bad_alloc when the screen has no pen left.
    Color(display::ColorMap* colorMap, uint8_t red, uint8_t green, uint8_t blue);
    // Describes an existing pen of the screen; the pen is not released later.
    Color(const display::ColorMap* colorMap, int32_t pen) noexcept;
    ~Color();
    Color(const Color&) = delete;
    Color& operator=(const Color&) = delete;

    int32_t getPen() const noexcept { return m_pen; }
    double getRed() const noexcept { return m_red; }
    double getGreen() const noexcept { return m_green; }
    double getBlue() const noexcept { return m_blue; }
    uint32_t getARGB() const noexcept { return m_argb; }

private:
    void setGuns(uint8_t red, uint8_t green, uint8_t blue) noexcept;

    display::ColorMap* m_colorMap = nullptr; // null when the pen is not ours
    int32_t m_pen = 0;
    double m_red = 0.0;
    double m_green = 0.0;
    double m_blue = 0.0;
    uint32_t m_argb = 0xFF000000;
};

#include "PenTable.h"

#include "ScreenColors.h"
#include "gui/toolkit/Color.h"

#include <cstdint>

namespace {

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// Pens 1 to 31. Equal colours are still pens of their own: drawing code never swaps them.
constexpr Rgb FIXED_COLORS[PenTable::SIZE - 1] = {
    {136, 136, 136}, // 1 ground of the territory layer
    {0, 0, 0},       // 2 territory outlines
    {102, 136, 255}, // 3 sea zone
    {68, 68, 221},   // 4 impassable sea zone
    {255, 248, 202}, // 5 neutral land
    {119, 119, 119}, // 6 Germany
    {238, 221, 34},  // 7 Japan
    {187, 136, 85},  // 8 United Kingdom
    {85, 119, 85},   // 9 United States
    {170, 34, 34},   // 10 Soviet Union
    {187, 204, 255}, // 11
    {85, 85, 85},    // 12
    {170, 153, 17},  // 13
    {119, 102, 68},  // 14
    {51, 85, 51},    // 15
    {102, 34, 0},    // 16
    {0, 224, 224},   // 17 move paths
    {255, 34, 102},  // 18 a move without a target
    {255, 255, 255}, // 19 frame of a deployed marker
    {255, 255, 0},   // 20 count of a marker
    {0, 0, 0},       // 21 shadow of that count
    {0, 0, 0},       // 22 moves left
    {255, 255, 255}, // 23 box behind the moves left
    {0, 5, 5},       // 24 overflow bar of a stack
    {255, 255, 255}, // 25 value text of a badge
    {0, 0, 0},       // 26 disc of a badge
    {255, 34, 102},  // 27 battle sites
    {0, 0, 0},       // 28 territory names
    {255, 255, 0},   // 29 frame of a mobilized marker
    {68, 68, 255},   // 30 move size handle
    {255, 255, 255}, // 31 move size handle
};

// The draw-information index of the shine pen.
constexpr int SHINE_PEN = 3;

} // namespace

PenTable::PenTable(const ScreenColors& screen)
{
    try {
        m_pens[0] = screen.getColor(SHINE_PEN);
        for (std::size_t i = 1; i < SIZE; ++i) {
            const Rgb& rgb = FIXED_COLORS[i - 1];
            m_pens[i] = screen.createColor(rgb.red, rgb.green, rgb.blue);
        }
    } catch (...) {
        release();
        throw;
    }
}

PenTable::~PenTable()
{
    release();
}

void PenTable::release() noexcept
{
    for (std::size_t i = SIZE; i-- > 0;)
        m_pens[i].reset();
}

/*
 * Fills the whole table at construction: pen 0 is the screen's shine pen, the others are created
 * from fixed colours, and the table owns them.
 */
#include "PenTable.h"

#include "GameScreen.h"
#include "gui/toolkit/Color.h"
#include "platform/ui/intuition/DrawInfo.h"

#include <cstdint>

namespace {

struct Rgb {
    uint8_t red, green, blue;
};

// One entry fewer than there are pens, since pen 0 is not listed: entry 0 is pen 1 and entry 30 is
// pen 31.
constexpr Rgb FIXED_PENS[PenTable::PEN_COUNT - 1] = {
    {136, 136, 136}, {0, 0, 0}, {102, 136, 255}, {68, 68, 221}, {255, 248, 202}, {119, 119, 119},
    {238, 221, 34}, {187, 136, 85}, {85, 119, 85}, {170, 34, 34}, {187, 204, 255}, {85, 85, 85},
    {170, 153, 17}, {119, 102, 68}, {51, 85, 51}, {102, 34, 0}, {0, 224, 224}, {255, 34, 102},
    {255, 255, 255}, {255, 255, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {0, 5, 5},
    {255, 255, 255}, {0, 0, 0}, {255, 34, 102}, {0, 0, 0}, {255, 255, 0}, {68, 68, 255},
    {255, 255, 255},
};

} // namespace

PenTable::PenTable(const GameScreen& screen)
{
    m_pens[0].reset(screen.getColor(ui::SHINEPEN));
    for (int i = 1; i < PEN_COUNT; ++i) {
        const Rgb& pen = FIXED_PENS[i - 1];
        m_pens[i].reset(screen.createColor(pen.red, pen.green, pen.blue));
    }
}

PenTable::~PenTable() = default;

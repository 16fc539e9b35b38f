/*
 * Keeps the table complete after each add: the old terminator becomes the first new gun and a
 * fresh terminator is appended.
 */
#include "gui/toolkit/ColorTable.h"

#include <stdexcept>

ColorTable::ColorTable()
    : m_table{0, 0}
{
}

void ColorTable::add(const Rgb& color)
{
    // With the room reserved first, the appends below cannot throw, so running out of memory
    // leaves the old table whole.
    m_table.reserve(m_table.size() + 3);
    // A first colour turns {0, 0} into {0x10000, red, green, blue, 0}.
    m_table.back() = color.red;
    m_table.push_back(color.green);
    m_table.push_back(color.blue);
    m_table.push_back(0);
    // The count grows in the upper half; the first pen in the lower half stays.
    m_table.front() += uint32_t{1} << 16;
}

void ColorTable::setPointerColors(const Rgb& first, const Rgb& second, const Rgb& third) noexcept
{
    m_pointerColors = {first, second, third};
}

const ColorTable::Rgb& ColorTable::getPointerColor(int number) const
{
    if (number < 1 || number > static_cast<int>(m_pointerColors.size()))
        throw std::out_of_range("pointer colour number");
    return m_pointerColors[static_cast<size_t>(number - 1)];
}

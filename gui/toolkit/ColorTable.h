#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The palette a screen opens with, as a colour-load table: a header word (the colour count in
// the upper 16 bits, the first pen in the lower), three left-justified 32-bit guns per colour,
// and a terminating 0. It also carries the three colours of the mouse pointer.
class ColorTable {
public:
    // Guns left-justified in 32 bits: an 8-bit value v is v in all four bytes.
    struct Rgb {
        uint32_t red = 0;
        uint32_t green = 0;
        uint32_t blue = 0;

        bool operator==(const Rgb&) const = default;
    };

    // No colours from pen 0; the pointer colours all black. Throws std::bad_alloc.
    ColorTable();

    // The colour follows the others, before the terminator. Throws std::bad_alloc.
    void add(const Rgb& color);
    // The pointer's colours, of pens 17, 18 and 19.
    void setPointerColors(const Rgb& first, const Rgb& second, const Rgb& third) noexcept;
    // Pointer colour 1, 2 or 3; throws std::out_of_range for another number.
    const Rgb& getPointerColor(int number) const;
    // The first word of the table, valid until the next add.
    const uint32_t* getTable() const noexcept { return m_table.data(); }
    // The number of words, terminator included.
    std::size_t getSize() const noexcept { return m_table.size(); }

private:
    std::vector<uint32_t> m_table;
    std::array<Rgb, 3> m_pointerColors{};
};

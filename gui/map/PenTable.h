#pragma once

#include <array>
#include <cstddef>
#include <memory>

class Color;
class ScreenColors;

// The client's 32 numbered pens on one screen. Pen 0 is the screen's shine pen, borrowed; pens 1
// to 31 are obtained for fixed colours and given back with the table. The same number always
// means the same colour.
class PenTable {
public:
    static constexpr std::size_t SIZE = 32;

    // Fills the entries in order, 0 first. Throws std::bad_alloc when the screen has no pen left,
    // after giving back every pen it obtained.
    explicit PenTable(const ScreenColors& screen);
    // Gives the pens back, from entry 31 down to entry 0.
    ~PenTable();
    PenTable(const PenTable&) = delete;
    PenTable& operator=(const PenTable&) = delete;

    // Entry index (0 to 31, not checked), valid while the table lives.
    Color* getPen(std::size_t index) const noexcept { return m_pens[index].get(); }

private:
    void release() noexcept;

    std::array<std::shared_ptr<Color>, SIZE> m_pens;
};

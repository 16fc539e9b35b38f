#pragma once

#include <array>
#include <cstddef>
#include <memory>

class Font;

// The client's 13 numbered fonts, open for the table's life. A face that is not there fails the
// table; no other face stands in for it.
class FontTable {
public:
    static constexpr std::size_t SIZE = 13;

    // Opens the fonts in order, 0 first. Throws font_not_found with the font's name, after
    // closing those it opened.
    FontTable();
    // Closes the fonts, from entry 0 to entry 12.
    ~FontTable();
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;

    // Entry index (0 to 12, not checked), valid while the table lives.
    Font* getFont(std::size_t index) const noexcept { return m_fonts[index].get(); }

private:
    void close() noexcept;

    std::array<std::unique_ptr<Font>, SIZE> m_fonts;
};

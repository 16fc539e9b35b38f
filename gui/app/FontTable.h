#pragma once

#include <array>
#include <memory>

class Font;

// The client's 13 numbered fonts, open from construction to destruction.
class FontTable {
public:
    static constexpr int FONT_COUNT = 13;

    // Throws font_not_found for a font that cannot be opened; those opened before are closed.
    FontTable();
    ~FontTable();
    FontTable(const FontTable&) = delete;
    FontTable& operator=(const FontTable&) = delete;

    // Font i, 0 to 12 (not checked), valid while the table lives.
    Font* getFont(int index) const noexcept { return m_fonts[index].get(); }

private:
    std::array<std::unique_ptr<Font>, FONT_COUNT> m_fonts;
};

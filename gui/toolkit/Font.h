#pragma once

#include "platform/display/TextAttr.h"

#include <cstdint>

namespace display {
class TextFont;
}

// An opened disk font, open from construction to destruction.
class Font {
public:
    // The name is not copied: it must outlive the font. Throws font_not_found.
    Font(const char* name, uint16_t size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // For text output on a RastPort.
    display::TextFont* getTextFont() const noexcept { return m_textFont; }
    // For the font tags of screens and gadgets.
    const display::TextAttr& getTextAttr() const noexcept { return m_textAttr; }

private:
    display::TextAttr m_textAttr;
    display::TextFont* m_textFont;
};

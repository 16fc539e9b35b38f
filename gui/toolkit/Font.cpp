#include "Font.h"

#include "font_not_found.h"
#include "platform/display/FontEngine.h"

Font::Font(const char* name, uint16_t size)
    : m_textAttr{name, size, display::FS_NORMAL, display::FPF_DESIGNED}
    , m_textFont(display::openDiskFont(m_textAttr))
{
    if (!m_textFont)
        throw font_not_found(name);
}

Font::~Font()
{
    display::closeFont(m_textFont);
}

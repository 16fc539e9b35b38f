/*
 * Opens the font in the initializer list; m_textAttr must stay declared before m_textFont, because
 * opening reads it.
 */
#include "Font.h"

#include "font_not_found.h"
#include "platform/ui/intuition/Graphics.h"

Font::Font(const char* name, uint16_t size)
    : m_textAttr{name, size, display::FS_NORMAL, display::FPF_DESIGNED}
    , m_textFont(ui::openDiskFont(m_textAttr))
{
    // After this throw the destructor does not run, so closeFont is not called for a font that did
    // not open.
    if (!m_textFont)
        throw font_not_found(name);
}

Font::~Font()
{
    ui::closeFont(m_textFont);
}

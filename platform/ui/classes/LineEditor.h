#pragma once

// The editing behind the text fields: one line of Latin-1 text with a cursor and a maximum
// length, edited by raw keys. Whatever comes in (keys, pastes, the program's texts) is filtered:
// control codes and characters outside Latin-1 are dropped, the hook type's rule applies and the
// text is cut at the maximum.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

class LineEditor {
public:
    enum class Accepts { Any, IpAddress, Integer };
    // What a key did: the text was edited (or the cursor moved), the edit ends with the text
    // kept (Return, Tab) or restored to that of activation (Esc), or the key means nothing here.
    enum class Outcome { Edited, Commit, Restored, Ignored };

    explicit LineEditor(size_t maxChars = 128) : m_maxChars(maxChars) {}

    const std::string& text() const noexcept { return m_text; }
    size_t cursor() const noexcept { return m_cursor; }
    // Whether the whole text is selected: the next character typed or pasted replaces it.
    bool selected() const noexcept { return m_selected; }
    size_t maxChars() const noexcept { return m_maxChars; }

    // The text (Latin-1 bytes) from now on, filtered and cut; the cursor goes to its end and
    // nothing is selected.
    void setText(std::string_view latin1);
    void setMaxChars(size_t maxChars);
    void setAccepts(Accepts accepts);
    // Ends a selection.
    void placeCursor(size_t position) noexcept;
    // Selects the whole text, the cursor at its end; the cursor keys end the selection at its
    // start or end, Backspace and Del clear the text.
    void selectAll() noexcept;
    // The edit starts: Esc brings this text back.
    void begin();

    Outcome key(uint16_t rawKey, uint16_t qualifier, uint8_t latin1);
    // Inserts UTF-8 text at the cursor (a paste), filtered; false when nothing was taken.
    bool insertUtf8(std::string_view utf8);
    // The text as UTF-8, as the clipboard holds it.
    std::string utf8() const;

    // The first character shown so that the cursor stays inside a field of the width;
    // widthOf gives the width of a run of the text's characters.
    template <typename WidthOf>
    size_t scrollFor(int32_t visibleWidth, WidthOf widthOf)
    {
        if (m_cursor < m_scroll)
            m_scroll = m_cursor;
        while (m_scroll < m_cursor && widthOf(m_text.data() + m_scroll, m_cursor - m_scroll) > visibleWidth)
            ++m_scroll;
        return m_scroll;
    }
    size_t scroll() const noexcept { return m_scroll; }

private:
    bool takes(uint8_t c) const noexcept;
    bool insert(std::string_view latin1);
    // Inserts at the cursor, or in place of the selected text when any of it is taken.
    bool replace(std::string_view latin1);

    std::string m_text;
    std::string m_begun;
    size_t m_cursor = 0;
    size_t m_scroll = 0;
    size_t m_maxChars;
    Accepts m_accepts = Accepts::Any;
    bool m_selected = false;
};

} // namespace ui

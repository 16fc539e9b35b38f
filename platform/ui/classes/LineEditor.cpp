/*
 * Turns raw keys, pastes and program texts into changes of one Latin-1 string. New characters go
 * in through insert, which applies takes and the length limit; replace first clears a selection,
 * and setText starts from an empty string. The cursor stays between 0 and the text's size
 * throughout. begin has to run before the keys of an edit, since Esc restores the text it saved.
 */
#include "LineEditor.h"

#include "platform/ui/intuition/InputEvent.h"

#include <algorithm>

namespace ui {
namespace {

bool printable(uint8_t c) noexcept
{
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

// The Latin-1 characters of UTF-8 text; others (and broken sequences) are dropped.
std::string latin1Of(std::string_view utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<uint8_t>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte gives the length to skip, so a character outside Latin-1 goes as a whole:
        // E2 82 AC skips three bytes. A stray continuation byte skips one.
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // Only C2 and C3 lead to 0x80 through 0xFF: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() && (static_cast<uint8_t>(utf8[i + 1]) & 0xC0) == 0x80)
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<uint8_t>(utf8[i + 1]) & 0x3F));
        i += length;
    }
    return out;
}

} // namespace

bool LineEditor::takes(uint8_t c) const noexcept
{
    if (!printable(c))
        return false;
    switch (m_accepts) {
    case Accepts::IpAddress:
        return (c >= '0' && c <= '9') || c == '.' || c == ':';
    case Accepts::Integer:
        return (c >= '0' && c <= '9') || c == '-';
    default:
        return true;
    }
}

bool LineEditor::insert(std::string_view latin1)
{
    bool took = false;
    for (char c : latin1) {
        if (m_text.size() >= m_maxChars)
            break;
        // A refused character is passed over and the rest still goes in, while a full text ends
        // the loop.
        if (!takes(static_cast<uint8_t>(c)))
            continue;
        m_text.insert(m_cursor++, 1, c);
        took = true;
    }
    return took;
}

bool LineEditor::replace(std::string_view latin1)
{
    if (!m_selected)
        return insert(latin1);
    // Tested before the text is cleared, so that a refused key or an empty paste leaves the
    // selected text alone.
    if (std::none_of(latin1.begin(), latin1.end(), [this](char c) { return takes(static_cast<uint8_t>(c)); }))
        return false;
    setText({});
    return insert(latin1);
}

void LineEditor::setText(std::string_view latin1)
{
    m_text.clear();
    m_cursor = m_scroll = 0;
    m_selected = false;
    insert(latin1);
}

void LineEditor::setMaxChars(size_t maxChars)
{
    m_maxChars = maxChars;
    if (m_text.size() > maxChars)
        m_text.resize(maxChars);
    // The text is cut first, then the cursor is held to it and the scroll to the cursor.
    m_cursor = std::min(m_cursor, m_text.size());
    m_scroll = std::min(m_scroll, m_cursor);
}

void LineEditor::setAccepts(Accepts accepts)
{
    m_accepts = accepts;
    // Filters the present text again by the new rule. The copy is needed because setText clears
    // m_text before it reads its argument.
    setText(std::string{m_text});
}

void LineEditor::placeCursor(size_t position) noexcept
{
    m_cursor = std::min(position, m_text.size());
    m_selected = false;
}

void LineEditor::selectAll() noexcept
{
    m_cursor = m_text.size();
    m_selected = !m_text.empty();
}

void LineEditor::begin()
{
    m_begun = m_text;
}

LineEditor::Outcome LineEditor::key(uint16_t rawKey, uint16_t qualifier, uint8_t latin1)
{
    // Key releases do nothing. IECODE_NOBUTTON is let through to the character step, where latin1
    // decides.
    if (rawKey & IECODE_UP_PREFIX && rawKey != IECODE_NOBUTTON)
        return Outcome::Ignored;
    switch (rawKey) {
    case RAWKEY_RETURN:
    case RAWKEY_ENTER:
    case RAWKEY_TAB:
        return Outcome::Commit;
    case RAWKEY_ESC:
        setText(m_begun);
        return Outcome::Restored;
    case RAWKEY_CRSRLEFT:
        // The subtraction stops at 0, as the unsigned position would wrap below it; to the right,
        // placeCursor does the limiting.
        placeCursor(m_selected ? 0 : m_cursor - (m_cursor > 0));
        return Outcome::Edited;
    case RAWKEY_CRSRRIGHT:
        placeCursor(m_selected ? m_text.size() : m_cursor + 1);
        return Outcome::Edited;
    case RAWKEY_HOME:
        placeCursor(0);
        return Outcome::Edited;
    case RAWKEY_END:
        placeCursor(m_text.size());
        return Outcome::Edited;
    case RAWKEY_BACKSPACE:
        if (m_selected)
            setText({});
        else if (m_cursor > 0)
            m_text.erase(--m_cursor, 1);
        return Outcome::Edited;
    case RAWKEY_DEL:
        if (m_selected)
            setText({});
        else if (m_cursor < m_text.size())
            m_text.erase(m_cursor, 1);
        return Outcome::Edited;
    default:
        break;
    }
    // Comes after the switch, so the editing keys work with these qualifiers held and just the
    // characters are refused.
    if (qualifier & (IEQUALIFIER_CONTROL | IEQUALIFIER_LCOMMAND | IEQUALIFIER_RCOMMAND))
        return Outcome::Ignored;
    const char c = static_cast<char>(latin1);
    return replace(std::string_view{&c, 1}) ? Outcome::Edited : Outcome::Ignored;
}

bool LineEditor::insertUtf8(std::string_view utf8)
{
    return replace(latin1Of(utf8));
}

std::string LineEditor::utf8() const
{
    std::string out;
    for (char c : m_text) {
        const auto u = static_cast<uint8_t>(c);
        if (u < 0x80) {
            out += c;
        } else {
            // Two bytes suffice for 0x80 and up: 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

} // namespace ui

/*
 * Grows an element tree from its root, with m_current as the place where the next child is added.
 * beginElement and endElement move that place; a value adds a leaf beneath it and leaves it where
 * it is. After release there is no such place, so nothing more may be written.
 */
#include "XmlWriter.h"

#include "XmlElement.h"
#include "XmlWritable.h"

#include <charconv>
#include <limits>

namespace {

template <typename Number, typename... Format>
std::string_view decimal(char (&digits)[32], Number value, Format... format)
{
    // The result needs no check for room: the longest text, a double with sign, point, 16 digits
    // and an exponent like e-308, takes 23 characters. The view points into the caller's array.
    const auto end = std::to_chars(digits, digits + sizeof digits, value, format...).ptr;
    return {digits, static_cast<size_t>(end - digits)};
}

} // namespace

XmlWriter::XmlWriter(std::string_view rootName)
    : m_root(std::make_unique<XmlElement>(std::string(rootName)))
    , m_current(m_root.get())
{
}

// Defined here because deleting the tree needs the complete XmlElement, which the header only
// declares.
XmlWriter::~XmlWriter() = default;

std::unique_ptr<XmlElement> XmlWriter::release() noexcept
{
    m_current = nullptr;
    return std::move(m_root);
}

void XmlWriter::beginElement(std::string_view name)
{
    m_current = m_current->addChild(name);
}

void XmlWriter::endElement() noexcept
{
    if (m_current->parent())
        m_current = m_current->parent();
}

void XmlWriter::write(const XmlWritable& object)
{
    object.write(*this);
}

void XmlWriter::write(std::string_view name, std::string_view value)
{
    addValue(name, value);
}

void XmlWriter::write(std::string_view name, int32_t value)
{
    char digits[32];
    addValue(name, decimal(digits, value));
}

void XmlWriter::write(std::string_view name, uint32_t value)
{
    char digits[32];
    addValue(name, decimal(digits, value));
}

void XmlWriter::write(std::string_view name, double value)
{
    char digits[32];
    // The general format drops trailing zeros: 0.1 + 0.2 is written as 0.3.
    addValue(name, decimal(digits, value, std::chars_format::general, 16));
}

void XmlWriter::writeBoolean(std::string_view name, bool value)
{
    addValue(name, value ? "1" : "0");
}

void XmlWriter::addValue(std::string_view name, std::string_view text)
{
    m_current->addChild(name)->appendText(text.data(), text.size());
}

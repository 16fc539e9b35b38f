/*
 * Walks an element tree as one flat sequence and turns element texts into typed values. The named
 * reads all go through tryEnter, which compares the name of m_next, makes that element current and
 * lets advance choose the following one. The way back up is kept in m_pending, a stack of sibling
 * ranges with the innermost last.
 */
#include "XmlReader.h"

#include "XmlReadable.h"
#include "xml_read_error.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <charconv>
#include <typeinfo>

namespace {

// The whole text must be the number: no spaces, no sign on an unsigned number, nothing behind.
template <typename Number>
Number convert(const std::string& text)
{
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "12x" gives 12 with stop at the x, so
    // only stop == end proves a whole number. For uint32_t, "4294967296" comes back as an
    // out-of-range error.
    if (error != std::errc() || stop != end || text.empty())
        throw boost::bad_lexical_cast(typeid(std::string), typeid(Number));
    return value;
}

} // namespace

XmlReader::XmlReader(const XmlElement& root)
    : m_current(&root)
    , m_next(&root)
{
    // advance pushes children only for elements it selects itself, and the root is never one of
    // them; without this the walk would end after the root.
    if (root.hasChildren())
        m_pending.push_back({root.children().begin(), root.children().end()});
}

void XmlReader::enter(std::string_view name)
{
    if (!tryEnter(name))
        throw xml_read_error();
}

bool XmlReader::tryEnter(std::string_view name)
{
    if (!m_next || m_next->name() != name)
        return false;
    // Must come before advance, which overwrites m_next.
    m_current = m_next;
    advance();
    return true;
}

// The next element is the first child of the one entered, else its next sibling, else the next
// sibling of its nearest ancestor that has one.
void XmlReader::advance()
{
    while (!m_pending.empty()) {
        Pending& top = m_pending.back();
        if (top.next == top.end) {
            m_pending.pop_back();
            continue;
        }
        m_next = *top.next++;
        // Pushed now so that the following advance goes down first: if a holds b and is followed
        // by c, the order is a, b, c.
        if (m_next->hasChildren())
            m_pending.push_back({m_next->children().begin(), m_next->children().end()});
        return;
    }
    m_next = nullptr;
}

void XmlReader::read(XmlReadable& object)
{
    if (!m_next)
        throw xml_read_error();
    object.read(*this);
}

void XmlReader::read(std::string_view name, std::string& value)
{
    enter(name);
    value = m_current->text();
}

template <typename Number>
void XmlReader::readNumber(std::string_view name, Number& value)
{
    enter(name);
    value = convert<Number>(m_current->text());
}

void XmlReader::read(std::string_view name, int32_t& value)
{
    readNumber(name, value);
}

void XmlReader::read(std::string_view name, uint32_t& value)
{
    readNumber(name, value);
}

void XmlReader::read(std::string_view name, double& value)
{
    readNumber(name, value);
}

void XmlReader::read(std::string_view name, bool& value)
{
    enter(name);
    const std::string& text = m_current->text();
    // Checked before the assignment, so a refused text such as "true" leaves value as it was.
    if (text != "0" && text != "1")
        throw boost::bad_lexical_cast(typeid(std::string), typeid(bool));
    value = text == "1";
}

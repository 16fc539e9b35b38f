#pragma once

// What the tests joining the two ends of the protocol share: the fields of a record read at one
// end as one line of text, to compare with the values given to the other end.

#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

namespace both_ends {

template <typename T>
std::string text(const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value ? "yes" : "no";
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_convertible_v<T, std::string>)
        return std::string(value);
    else
        return std::to_string(value.value());
}

// "name=value name=value ...".
class Fields {
public:
    template <typename T>
    Fields& operator()(const char* name, const T& value)
    {
        if (!m_text.empty())
            m_text += ' ';
        m_text += name;
        m_text += '=';
        m_text += text(value);
        return *this;
    }
    operator std::string() const { return m_text; }

private:
    std::string m_text;
};

// The values joined by '/', as one item of a list.
template <typename... Values>
std::string item(const Values&... values)
{
    std::string joined;
    ((joined += (joined.empty() ? "" : "/") + text(values)), ...);
    return joined;
}

// "[a b c]": the items of a list, each made by describe from its index.
template <typename Describe>
std::string list(size_t count, Describe describe)
{
    std::string joined = "[";
    for (size_t index = 0; index < count; ++index)
        joined += (index ? " " : "") + describe(index);
    return joined + "]";
}

inline std::unique_ptr<XmlElement> parse(const ByteBuffer& bytes)
{
    return XmlParser::parse(bytes);
}

} // namespace both_ends

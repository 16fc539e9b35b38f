#pragma once

#include "foundation/xml/XmlReadable.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWritable.h"
#include "foundation/xml/XmlWriter.h"

#include <compare>
#include <cstdint>

// What every identifier type is: one unsigned 32-bit value in a type of its own, so that one kind
// of identifier cannot be passed for another. It compares by value and reads and writes itself as
// one element named after its type (Derived::NAME) holding the value in decimal. Reading takes any
// value; whoever looks it up throws bad_id when it has no entry. Default-constructed it is 0,
// which no named constant has.
template <typename Derived>
class Identifier : public XmlReadable, public XmlWritable {
public:
    constexpr Identifier() noexcept = default;
    constexpr explicit Identifier(uint32_t value) noexcept
        : m_value(value)
    {
    }

    constexpr uint32_t value() const noexcept { return m_value; }

    // Throws xml_read_error when the next element is not this type's, boost::bad_lexical_cast
    // when its text is no unsigned 32-bit number.
    void read(XmlReader& reader) override { reader.read(Derived::NAME, m_value); }
    void write(XmlWriter& writer) const override { writer.write(Derived::NAME, m_value); }

    friend constexpr bool operator==(const Derived& a, const Derived& b) noexcept { return a.value() == b.value(); }
    // An order for keys of sorted containers.
    friend constexpr std::strong_ordering operator<=>(const Derived& a, const Derived& b) noexcept
    {
        return a.value() <=> b.value();
    }

private:
    uint32_t m_value = 0;
};

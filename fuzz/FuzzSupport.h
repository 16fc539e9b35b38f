#pragma once

// What the fuzz targets share: the input as a document, and a check that ends the run the way
// a crash does, so a broken promise is found and saved like any other fault.

#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/xml_parse_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace fuzz {

inline void require(bool holds, const char* promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

// Whether the two trees hold the same names, texts and children, in the same order.
inline bool sameTree(const XmlElement& a, const XmlElement& b)
{
    if (a.name() != b.name() || a.text() != b.text() || a.countChildren() != b.countChildren())
        return false;
    auto other = b.children().begin();
    for (const XmlElement* child : a.children())
        if (!sameTree(*child, **other++))
            return false;
    return true;
}

inline std::unique_ptr<ByteBuffer> bufferOf(const uint8_t* data, size_t size)
{
    auto buffer = std::make_unique<ByteBuffer>(static_cast<uint32_t>(size));
    if (size > 0)
        buffer->put(data, static_cast<uint32_t>(size));
    buffer->flip();
    return buffer;
}

// The input's tree, or null when it is no document of ours.
inline std::unique_ptr<XmlElement> parse(const uint8_t* data, size_t size)
{
    try {
        return XmlParser::parse(*bufferOf(data, size));
    } catch (const xml_parse_error&) {
        return nullptr;
    }
}

inline std::string bytesOf(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getLimit());
}

} // namespace fuzz

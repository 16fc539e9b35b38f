#pragma once

#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"

#include <memory>
#include <string>

// The 43 bytes every document begins with, written out rather than taken from the formatter.
const std::string DECLARATION = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

// A buffer holding exactly the bytes of the text, limit at its end.
inline std::unique_ptr<ByteBuffer> bufferOf(const std::string& text)
{
    auto buffer = std::make_unique<ByteBuffer>(static_cast<uint32_t>(text.size()));
    buffer->put(text);
    return buffer;
}

inline std::unique_ptr<XmlElement> parseText(const std::string& text)
{
    return XmlParser::parse(*bufferOf(text));
}

inline std::string bytesOf(const ByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getLimit());
}

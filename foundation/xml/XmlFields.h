#pragma once

#include "foundation/XmlReadable.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWritable.h"
#include "foundation/XmlWriter.h"

#include <cstdint>
#include <string>
#include <string_view>

// The fields of a message body, in wire order: an identifier is its own element named after its
// type, a plain value the element of its type ("uint32", "int32", "string", "boolean"). Reading
// moves strictly forward and tests no value; xml_read_error for a missing or misnamed element,
// boost::bad_lexical_cast for a text that does not convert.
inline void readField(XmlReader& reader, XmlReadable& field) { reader.read(field); }
inline void readField(XmlReader& reader, uint32_t& field) { reader.read(field); }
inline void readField(XmlReader& reader, int32_t& field) { reader.read(field); }
inline void readField(XmlReader& reader, std::string& field) { reader.read(field); }
inline void readField(XmlReader& reader, bool& field) { reader.read(field); }

template <typename... Fields>
void readFields(XmlReader& reader, Fields&... fields)
{
    (readField(reader, fields), ...);
}

inline void writeField(XmlWriter& writer, const XmlWritable& field) { writer.write(field); }
inline void writeField(XmlWriter& writer, uint32_t field) { writer.write(field); }
inline void writeField(XmlWriter& writer, int32_t field) { writer.write(field); }
inline void writeField(XmlWriter& writer, const std::string& field) { writer.write(std::string_view(field)); }
inline void writeField(XmlWriter& writer, bool field) { writer.write(field); }

template <typename... Fields>
void writeFields(XmlWriter& writer, const Fields&... fields)
{
    (writeField(writer, fields), ...);
}

// One element holding each item in order.
template <typename Items>
void writeList(XmlWriter& writer, std::string_view name, const Items& items)
{
    writer.beginElement(name);
    for (const auto& item : items)
        writer.write(item);
    writer.endElement();
}

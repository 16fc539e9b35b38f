#pragma once

#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"

#include <string_view>
#include <tuple>

// The fields of a document body, in wire order: an identifier or a record reads and writes its
// own element, a plain count, flag or text the unnamed element of its type ("uint32", "int32",
// "boolean", "string"). Reading moves strictly forward and tests no value; xml_read_error for a
// missing or misnamed element, boost::bad_lexical_cast for a text that does not convert.

// Reads each field from the next element, in the order given.
template <class... Fields>
void readFields(XmlReader& reader, Fields&... fields)
{
    (reader.read(fields), ...);
}

// Appends each field in the order given, the form readFields takes.
template <class... Fields>
void writeFields(XmlWriter& writer, const Fields&... fields)
{
    (writer.write(fields), ...);
}

// The same for fields held together, as a record's tuple of its fields.
template <class... Fields>
void writeFieldTuple(XmlWriter& writer, const std::tuple<Fields...>& fields)
{
    std::apply([&writer](const auto&... field) { writeFields(writer, field...); }, fields);
}

// One element holding each item in order.
template <class Items>
void writeList(XmlWriter& writer, std::string_view name, const Items& items)
{
    writer.beginElement(name);
    for (const auto& item : items)
        writer.write(item);
    writer.endElement();
}

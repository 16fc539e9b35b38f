#pragma once

#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"

#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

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

// One item per child of the list element just entered, in document order, each item entering
// its own element. The count is that of the children the document holds, so nothing is sized
// from a number a peer sent.
template <class Item>
void readItems(XmlReader& reader, std::vector<Item>& items)
{
    const size_t count = reader.countChildren();
    items.reserve(items.size() + count);
    for (size_t n = count; n > 0; --n) {
        Item item;
        reader.read(item);
        items.push_back(std::move(item));
    }
}

// A list the writer always writes, also when empty: xml_read_error when the next element is not
// the list.
template <class Item>
void readList(XmlReader& reader, std::string_view name, std::vector<Item>& items)
{
    reader.enter(name);
    readItems(reader, items);
}

// A list the writer leaves out when empty: looked for at this one place; when the next element
// has another name nothing is consumed and the list stays as it was.
template <class Item>
void readOptionalList(XmlReader& reader, std::string_view name, std::vector<Item>& items)
{
    if (reader.tryEnter(name))
        readItems(reader, items);
}

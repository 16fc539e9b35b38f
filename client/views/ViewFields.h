#pragma once

#include "foundation/xml/XmlFields.h"
#include "foundation/xml/XmlReader.h"

#include <string_view>
#include <vector>

namespace client {

// A view body is a flat run of fields (readFields, writeFields); a list is one element whose
// children are its items.

// One item per child of the list element just entered, in document order. The count is that of
// the children the document holds, so nothing is sized from a number a peer sent.
template <class Item>
void readItems(XmlReader& reader, std::vector<Item>& items)
{
    const size_t count = reader.countChildren();
    for (size_t i = 0; i < count; ++i) {
        Item item;
        reader.read(item);
        items.push_back(std::move(item));
    }
}

// A list the server always writes: xml_read_error when the next element is not the list.
template <class Item>
void readList(XmlReader& reader, std::string_view name, std::vector<Item>& items)
{
    reader.enter(name);
    readItems(reader, items);
}

// A list the server leaves out when empty: looked for at this one place; when the next element
// has another name nothing is consumed and the list stays empty.
template <class Item>
void readOptionalList(XmlReader& reader, std::string_view name, std::vector<Item>& items)
{
    if (reader.tryEnter(name))
        readItems(reader, items);
}

} // namespace client

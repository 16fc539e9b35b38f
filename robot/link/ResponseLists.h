#pragma once

#include "foundation/xml/XmlReader.h"

#include <string_view>
#include <utility>
#include <vector>

namespace robot {

// A list the server always writes, also when empty: the list element must come next; as many
// items are read as it has children, each entering its own element. Throws xml_read_error.
template <typename Item>
void readRequiredList(XmlReader& reader, std::string_view name, std::vector<Item>& items)
{
    reader.enter(name);
    // The count is that of the children the document holds, not a number a peer sent.
    const size_t count = reader.countChildren();
    items.reserve(items.size() + count);
    for (size_t n = count; n > 0; --n) {
        Item item;
        reader.read(item);
        items.push_back(std::move(item));
    }
}

} // namespace robot

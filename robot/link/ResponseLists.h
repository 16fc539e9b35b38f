#pragma once

#include "foundation/xml/XmlReader.h"

#include <string_view>
#include <vector>

namespace robot {

// A list the server always writes, also when empty: the list element must come next; as many
// items are read as it has children, each entering its own element. Throws xml_read_error.
template <typename Item>
void readRequiredList(XmlReader& reader, std::string_view name, std::vector<Item>& items)
{
    reader.enter(name);
    for (size_t n = reader.countChildren(); n > 0; --n) {
        Item item;
        reader.read(item);
        items.push_back(item);
    }
}

} // namespace robot

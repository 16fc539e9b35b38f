/*
 * Holds the nations a player joins with, given directly or read from XML.
 */
#include "server/requests/JoinGameRequest.h"

#include "foundation/xml/XmlReader.h"

#include <string_view>
#include <utility>

namespace {

constexpr std::string_view NATION_LIST = "NationList";

} // namespace

JoinGameRequest::JoinGameRequest(std::vector<NationId> nations)
    : m_nations(std::move(nations))
{
}

// <NationList><NationId>1</NationId>...</NationList>
void JoinGameRequest::read(XmlReader& reader)
{
    reader.enter(NATION_LIST);
    const size_t count = reader.countChildren();
    for (size_t i = 0; i < count; ++i) {
        NationId nation;
        reader.read(nation);
        // Appends at once, so nations read before a failing child stay in the list.
        m_nations.push_back(nation);
    }
}

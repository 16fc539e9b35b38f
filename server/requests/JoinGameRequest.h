#pragma once

#include "foundation/ids/NationId.h"
#include "server/requests/GameMasterRequest.h"

#include <cstdint>
#include <vector>

// Joins the game with a list of nations, in document order, as many as sent: a nation named
// twice stands twice, and none is looked up.
class JoinGameRequest : public GameMasterRequest {
public:
    JoinGameRequest() = default;
    explicit JoinGameRequest(std::vector<NationId> nations);

    // "NationList", then one "NationId" per child; xml_read_error when "NationList" is not next
    // or a child has another name.
    void read(XmlReader& reader) override;

    uint32_t getNationCount() const { return static_cast<uint32_t>(m_nations.size()); }
    // The index must be below the count.
    const NationId& getNation(uint32_t index) const { return m_nations[index]; }

private:
    std::vector<NationId> m_nations;
};

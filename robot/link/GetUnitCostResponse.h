#pragma once

#include "client/requests/GameMasterResponse.h"
#include "client/requests/GameMasterResponseId.h"
#include "foundation/wire/WireNumbers.h"

#include <cstdint>

namespace robot {

// The price of one unit of the type asked, in the production units of a treasury (0 until read;
// a refused answer carries 0).
class GetUnitCostResponse final : public client::GameMasterResponse {
public:
    static constinit inline const client::GameMasterResponseId ID{wire::message::GET_UNIT_COST.response};

    // After the base: the cost as one "uint32", required. Throws xml_read_error.
    void read(XmlReader& reader) override;

    uint32_t getCost() const noexcept { return m_cost; }

private:
    uint32_t m_cost = 0;
};

} // namespace robot

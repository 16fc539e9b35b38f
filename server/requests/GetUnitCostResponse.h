#pragma once

#include "server/requests/GameMasterResponse.h"

#include <cstdint>

// The answer to a GetUnitCostRequest: the price of one unit, 0 until set.
class GetUnitCostResponse : public GameMasterResponse {
public:
    GetUnitCostResponse() : GameMasterResponse(GameMasterResponseId::GET_UNIT_COST) {}

    void setCost(uint32_t cost) { m_cost = cost; }

    void write(XmlWriter& writer) const override;

private:
    uint32_t m_cost = 0;
};

#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "server/requests/GameMasterResponse.h"

#include <cstdint>
#include <vector>

// What a stack may do: whether it may still move, whether it is a transport, and its carried
// stacks with the units of each not yet part of a move.
class GetMoveableStateResponse : public GameMasterResponse {
public:
    // "CargoUnit" holding "UnitId", "UnitType", "NationId" and the count.
    class CargoUnit : public XmlWritable {
    public:
        CargoUnit(const UnitId& unit, const UnitType& type, const NationId& owner, uint32_t count);
        void write(XmlWriter& writer) const override;

    private:
        UnitId m_unit;
        UnitType m_type;
        NationId m_owner;
        uint32_t m_count;
    };

    GetMoveableStateResponse() : GameMasterResponse(GameMasterResponseId::GET_MOVEABLE_STATE) {}

    void setMoveable(bool moveable) { m_moveable = moveable; }
    void setTransport(bool transport) { m_transport = transport; }
    void addCargoUnit(const UnitId& unit, const UnitType& type, const NationId& owner, uint32_t count)
    {
        m_cargo.emplace_back(unit, type, owner, count);
    }

    // The head, both flags, then "CargoUnitList" only when it holds an item.
    void write(XmlWriter& writer) const override;

private:
    bool m_moveable = false;
    bool m_transport = false;
    std::vector<CargoUnit> m_cargo;
};

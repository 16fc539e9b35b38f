#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "server/requests/GameMasterResponse.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The stacks that still fight on one side of a battle, under the side's list element, which is
// written also when empty.
class BattleSideResponse : public GameMasterResponse {
public:
    // A stack's four values, written straight into the list without an element of its own.
    class Unit : public XmlWritable {
    public:
        Unit(const UnitId& unit, const UnitType& type, uint32_t count, const NationId& owner);
        void write(XmlWriter& writer) const override;

    private:
        UnitId m_unit;
        UnitType m_type;
        uint32_t m_count;
        NationId m_owner;
    };

    void addUnit(const UnitId& unit, const UnitType& type, uint32_t count, const NationId& owner)
    {
        m_units.emplace_back(unit, type, count, owner);
    }

    void write(XmlWriter& writer) const override;

protected:
    BattleSideResponse(const GameMasterResponseId& id, std::string_view listName);

private:
    std::string_view m_listName;
    std::vector<Unit> m_units;
};

#pragma once

#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "server/requests/GameMasterResponse.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Every stack that may still move, then every loaded stack that may, as the phase listed them.
class GetMoveableUnitsResponse : public GameMasterResponse {
public:
    // A stack with "UnitId", "UnitType", the units not yet part of a move, the moves left and
    // "TerritoryId" (for a loaded stack: where its carrier stands), under its own element.
    class Stack : public XmlWritable {
    public:
        void write(XmlWriter& writer) const override;

    protected:
        Stack(std::string_view element, const UnitId& unit, const UnitType& type, uint32_t freeCount,
              uint32_t movesLeft, const TerritoryId& territory);

    private:
        std::string_view m_element;
        UnitId m_unit;
        UnitType m_type;
        uint32_t m_freeCount;
        uint32_t m_movesLeft;
        TerritoryId m_territory;
    };

    class Unit : public Stack {
    public:
        Unit(const UnitId& unit, const UnitType& type, uint32_t freeCount, uint32_t movesLeft,
             const TerritoryId& territory);
    };

    class CargoUnit : public Stack {
    public:
        CargoUnit(const UnitId& unit, const UnitType& type, uint32_t freeCount, uint32_t movesLeft,
                  const TerritoryId& territory);
    };

    GetMoveableUnitsResponse() : GameMasterResponse(GameMasterResponseId::GET_MOVEABLE_UNITS) {}

    void addUnit(const UnitId& unit, const UnitType& type, uint32_t freeCount, uint32_t movesLeft,
                 const TerritoryId& territory)
    {
        m_units.emplace_back(unit, type, freeCount, movesLeft, territory);
    }
    void addCargoUnit(const UnitId& unit, const UnitType& type, uint32_t freeCount, uint32_t movesLeft,
                      const TerritoryId& territory)
    {
        m_cargo.emplace_back(unit, type, freeCount, movesLeft, territory);
    }

    // The head, then "UnitList" and "CargoUnitList", each only when it holds an item.
    void write(XmlWriter& writer) const override;

private:
    std::vector<Unit> m_units;
    std::vector<CargoUnit> m_cargo;
};

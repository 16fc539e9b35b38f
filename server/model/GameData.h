#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/ids/UnitType.h"

#include <cstdint>

// The rows of a setup. Identifiers point at shared constants. The stack number links a cargo row
// to the unit-stack row of its carrier; it exists only inside the setup.
struct NationRecord {
    const NationId* nation;
    uint32_t treasury;
    uint32_t production;
};

struct TerritoryRecord {
    const TerritoryId* territory;
    const TerritoryType* type;
    const NationId* originalOwner;
    const NationId* owner;
    uint32_t value;
    bool capital;
    bool impassable;
};

struct BorderRecord {
    const TerritoryId* first;
    const TerritoryId* second;
};

struct UnitRecord {
    uint32_t stack;
    const NationId* nation;
    const UnitType* unitType;
    uint32_t count;
    const TerritoryId* territory;
};

struct CargoRecord {
    const NationId* nation;
    const UnitType* unitType;
    uint32_t count;
    uint32_t carrier;
};

// A setup from which a new game is built: counted rows, read by index from 0 to count - 1.
class GameData {
public:
    virtual ~GameData() = default;

    virtual uint32_t nationCount() const = 0;
    virtual uint32_t territoryCount() const = 0;
    virtual uint32_t borderCount() const = 0;
    virtual uint32_t unitCount() const = 0;
    virtual uint32_t cargoCount() const = 0;
    virtual uint32_t turnOrderCount() const = 0;
    virtual const NationRecord* nationRecord(uint32_t index) const = 0;
    virtual const TerritoryRecord* territoryRecord(uint32_t index) const = 0;
    virtual const BorderRecord* borderRecord(uint32_t index) const = 0;
    virtual const UnitRecord* unitRecord(uint32_t index) const = 0;
    virtual const CargoRecord* cargoRecord(uint32_t index) const = 0;
    virtual const NationId* turnOrderRecord(uint32_t index) const = 0;
};

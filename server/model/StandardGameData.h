#pragma once

#include "server/model/GameData.h"

// The built-in setup of every new game: 6 nations, 130 territories (70 land, 60 sea), 307
// borders, 116 unit stacks, 2 cargo stacks and a turn order of 5 nations.
class StandardGameData : public GameData {
public:
    uint32_t nationCount() const override;
    uint32_t territoryCount() const override;
    uint32_t borderCount() const override;
    uint32_t unitCount() const override;
    uint32_t cargoCount() const override;
    uint32_t turnOrderCount() const override;
    const NationRecord* nationRecord(uint32_t index) const override;
    const TerritoryRecord* territoryRecord(uint32_t index) const override;
    const BorderRecord* borderRecord(uint32_t index) const override;
    const UnitRecord* unitRecord(uint32_t index) const override;
    const CargoRecord* cargoRecord(uint32_t index) const override;
    const NationId* turnOrderRecord(uint32_t index) const override;
};

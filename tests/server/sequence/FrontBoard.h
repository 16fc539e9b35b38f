#pragma once

#include "server/model/GameData.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

// A small front for the combat movement, Germany to move, no units:
//   German land 10 (home) and 11 (coast); British land 20, 21, 22, 23; neutral land 30, 31;
//   sea zones 40 (off the coast), 41 and 42.
//   10 borders 11, 20, 21, 30, 31; 20 borders 21; 11 borders 40; 40 borders 22, 23, 41, 42;
//   41 and 42 each border 22, 23 and 31.
// Every land is worth 2; treasuries 30; turn order 1, 4, 2, 5, 6.
class FrontBoard : public GameData {
public:
    FrontBoard()
    {
        for (uint32_t home : {10, 11})
            land(home, NationId::GERMANY);
        for (uint32_t front : {20, 21, 22, 23})
            land(front, NationId::UNITED_KINGDOM);
        for (uint32_t neutral : {30, 31})
            land(neutral, NationId::NEUTRAL);
        for (uint32_t zone : {40, 41, 42})
            m_territories.push_back({id(zone), &TerritoryType::SEA, &NationId::NEUTRAL, &NationId::NEUTRAL, 0, false,
                                     false});
        for (auto [first, second] : std::vector<std::pair<uint32_t, uint32_t>>{
                 {10, 11}, {10, 20}, {10, 21}, {10, 30}, {10, 31}, {20, 21}, {11, 40}, {40, 22}, {40, 23}, {40, 41},
                 {40, 42}, {41, 22}, {41, 23}, {41, 31}, {42, 22}, {42, 23}, {42, 31}})
            m_borders.push_back({id(first), id(second)});
        for (const NationId* nation : {&NationId::GERMANY, &NationId::JAPAN, &NationId::NEUTRAL,
                                       &NationId::UNITED_KINGDOM, &NationId::UNITED_STATES, &NationId::SOVIET_UNION})
            m_nations.push_back({nation, 30, 0});
        m_turnOrder = {&NationId::GERMANY, &NationId::UNITED_KINGDOM, &NationId::JAPAN, &NationId::UNITED_STATES,
                       &NationId::SOVIET_UNION};
    }

    uint32_t nationCount() const override { return size(m_nations); }
    uint32_t territoryCount() const override { return size(m_territories); }
    uint32_t borderCount() const override { return size(m_borders); }
    uint32_t unitCount() const override { return 0; }
    uint32_t cargoCount() const override { return 0; }
    uint32_t turnOrderCount() const override { return size(m_turnOrder); }
    const NationRecord* nationRecord(uint32_t index) const override { return &m_nations.at(index); }
    const TerritoryRecord* territoryRecord(uint32_t index) const override { return &m_territories.at(index); }
    const BorderRecord* borderRecord(uint32_t index) const override { return &m_borders.at(index); }
    const UnitRecord* unitRecord(uint32_t) const override { return nullptr; }
    const CargoRecord* cargoRecord(uint32_t) const override { return nullptr; }
    const NationId* turnOrderRecord(uint32_t index) const override { return m_turnOrder.at(index); }

private:
    template <typename T>
    static uint32_t size(const std::vector<T>& rows) { return static_cast<uint32_t>(rows.size()); }

    const TerritoryId* id(uint32_t value) { return &m_ids.emplace_back(value); }

    void land(uint32_t value, const NationId& owner)
    {
        m_territories.push_back({id(value), &TerritoryType::LAND, &owner, &owner, 2, false, false});
    }

    std::deque<TerritoryId> m_ids;
    std::vector<NationRecord> m_nations;
    std::vector<TerritoryRecord> m_territories;
    std::vector<BorderRecord> m_borders;
    std::vector<const NationId*> m_turnOrder;
};

#pragma once

#include "server/model/GameData.h"

#include <cstdint>
#include <deque>
#include <vector>

// A small coast for the non-combat movement, Germany to move:
//   land 1 (Germany, 2) - 3 (Germany, 1) - 4 (Japan, 1); 1 - 5 (neutral); 3 - 6 (United Kingdom, 1) - 2
//   (United Kingdom, 1)
//   sea 100 borders 1, 3, 6 and 101; sea 101 borders 4, 100 and 102; sea 102 borders 2 and 101.
// No units; treasuries 30; turn order Germany, United Kingdom, Japan, United States, Soviet Union.
class CoastBoard : public GameData {
public:
    CoastBoard()
    {
        land(1, NationId::GERMANY, 2);
        land(3, NationId::GERMANY, 1);
        land(4, NationId::JAPAN, 1);
        land(5, NationId::NEUTRAL, 0);
        land(6, NationId::UNITED_KINGDOM, 1);
        land(2, NationId::UNITED_KINGDOM, 1);
        for (uint32_t zone : {100u, 101u, 102u})
            m_territories.push_back({id(zone), &TerritoryType::SEA, &NationId::NEUTRAL, &NationId::NEUTRAL, 0, false,
                                     false});
        for (auto [first, second] : {std::pair{1u, 3u}, {3u, 4u}, {1u, 5u}, {3u, 6u}, {6u, 2u}, {1u, 100u},
                                     {3u, 100u}, {6u, 100u}, {100u, 101u}, {4u, 101u}, {101u, 102u}, {2u, 102u}})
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

    void land(uint32_t value, const NationId& owner, uint32_t production)
    {
        m_territories.push_back({id(value), &TerritoryType::LAND, &owner, &owner, production, false, false});
    }

    std::deque<TerritoryId> m_ids;
    std::vector<NationRecord> m_nations;
    std::vector<TerritoryRecord> m_territories;
    std::vector<BorderRecord> m_borders;
    std::vector<const NationId*> m_turnOrder;
};

#pragma once

#include "server/model/GameData.h"

#include <cstdint>
#include <deque>
#include <vector>

// A small board for movement: German land 1 on the west shore of a lane of sea zones
// 100, 101, ... (each bordering the next), British land 2 on its east shore, and Japanese land 3
// with no border. No units; treasuries 30; turn order 1, 4, 2, 5, 6.
class SeaLaneBoard : public GameData {
public:
    explicit SeaLaneBoard(uint32_t zones)
    {
        land(1, NationId::GERMANY);
        land(2, NationId::UNITED_KINGDOM);
        land(3, NationId::JAPAN);
        for (uint32_t zone = 0; zone < zones; ++zone) {
            m_territories.push_back({id(100 + zone), &TerritoryType::SEA, &NationId::NEUTRAL, &NationId::NEUTRAL, 0,
                                     false, false});
            if (zone > 0)
                m_borders.push_back({id(99 + zone), id(100 + zone)});
        }
        m_borders.push_back({id(1), id(100)});
        m_borders.push_back({id(2), id(99 + zones)});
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
        m_territories.push_back({id(value), &TerritoryType::LAND, &owner, &owner, 1, false, false});
    }

    std::deque<TerritoryId> m_ids;
    std::vector<NationRecord> m_nations;
    std::vector<TerritoryRecord> m_territories;
    std::vector<BorderRecord> m_borders;
    std::vector<const NationId*> m_turnOrder;
};

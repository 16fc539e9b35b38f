/*
 * Builds a game position in memory and serves it through the record interface of GameData. A
 * derived constructor adds rows with land, sea and border, and the count and record overrides then
 * read them by index. The rows hold pointers, not values: territory ids live in the board's own
 * deque, nations are the NationId constants. Units and cargo are fixed at none.
 */
#pragma once

#include "server/model/GameData.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

// The frame of the tests' small boards: the six nations with treasuries of 30, the turn order
// Germany, United Kingdom, Japan, United States, Soviet Union, and no units. A board adds its
// territories and borders in its constructor.
class SmallBoard : public GameData {
public:
    SmallBoard()
    {
        // This order sets the indexes of nationRecord and differs from the turn order. NEUTRAL has
        // a record because sea zones belong to it, but it takes no turn.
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
    // An index at or past the count throws std::out_of_range, here and in the other lookups that
    // use at.
    const NationRecord* nationRecord(uint32_t index) const override { return &m_nations.at(index); }
    const TerritoryRecord* territoryRecord(uint32_t index) const override { return &m_territories.at(index); }
    const BorderRecord* borderRecord(uint32_t index) const override { return &m_borders.at(index); }
    const UnitRecord* unitRecord(uint32_t) const override { return nullptr; }
    const CargoRecord* cargoRecord(uint32_t) const override { return nullptr; }
    const NationId* turnOrderRecord(uint32_t index) const override { return m_turnOrder.at(index); }

protected:
    // The owner is kept by address, so it must outlive the board, as the NationId constants do. It
    // fills both nation fields of the record.
    void land(uint32_t territory, const NationId& owner, uint32_t value, bool capital = false)
    {
        m_territories.push_back({id(territory), &TerritoryType::LAND, &owner, &owner, value, capital, false});
    }
    void sea(uint32_t territory, bool impassable = false)
    {
        m_territories.push_back({id(territory), &TerritoryType::SEA, &NationId::NEUTRAL, &NationId::NEUTRAL, 0, false,
                                 impassable});
    }
    // One record stands for the pair. Its ids are new objects, so they match a territory's id by
    // value and not by address.
    void border(uint32_t first, uint32_t second) { m_borders.push_back({id(first), id(second)}); }
    // Each nation's production becomes the sum of the values of the land it holds.
    void countProductions()
    {
        // Starting from zero lets a board call this again after adding land. Owners are matched by
        // value; a nation holding lands worth 2 and 3 gets 5, and sea zones add 0 to NEUTRAL.
        for (NationRecord& nation : m_nations) {
            nation.production = 0;
            for (const TerritoryRecord& row : m_territories)
                if (row.owner->value() == nation.nation->value())
                    nation.production += row.value;
        }
    }
    void setTurnOrder(std::vector<const NationId*> order) { m_turnOrder = std::move(order); }

private:
    template <typename T>
    static uint32_t size(const std::vector<T>& rows) { return static_cast<uint32_t>(rows.size()); }

    const TerritoryId* id(uint32_t value) { return &m_ids.emplace_back(value); }

    // A deque, because emplace_back leaves the addresses of its earlier elements valid; in a
    // vector, growth would leave the pointers in the rows dangling.
    std::deque<TerritoryId> m_ids;
    std::vector<NationRecord> m_nations;
    std::vector<TerritoryRecord> m_territories;
    std::vector<BorderRecord> m_borders;
    std::vector<const NationId*> m_turnOrder;
};

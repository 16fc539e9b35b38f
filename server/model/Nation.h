#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/TechnologyId.h"
#include "server/model/ValueRange.h"

#include <cstdint>
#include <vector>

using TechnologyRange = ValueRange<std::vector<TechnologyId>::const_iterator, YieldReference>;

// One nation of a game: its money, its income and the technologies it gained.
class Nation {
public:
    // No technologies.
    Nation(const NationId& id, uint32_t treasury, uint32_t production);

    const NationId& nationId() const { return m_id; }
    uint32_t treasury() const { return m_treasury; }
    uint32_t production() const { return m_production; }

    // Stops at the largest amount 32 bits hold.
    void deposit(uint32_t amount);
    // Stops at 0.
    void withdraw(uint32_t amount);
    void increaseProduction(uint32_t amount) { m_production += amount; }
    // Stops at 0.
    void decreaseProduction(uint32_t amount);

    // Appends; a technology already held is listed twice.
    void addTechnology(const TechnologyId& technology) { m_technologies.push_back(technology); }
    bool hasTechnology(const TechnologyId& technology) const;
    uint32_t technologyCount() const { return static_cast<uint32_t>(m_technologies.size()); }
    // In the order gained.
    TechnologyRange technologies() const { return {m_technologies.begin(), m_technologies.end()}; }

    bool hasId(const NationId& id) const { return m_id == id; }
    bool is(const NationId& id) const { return m_id == id; }

private:
    NationId m_id;
    uint32_t m_treasury;
    uint32_t m_production;
    std::vector<TechnologyId> m_technologies;
};

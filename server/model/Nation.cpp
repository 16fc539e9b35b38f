/*
 * Changes a nation's money and income with arithmetic that stops at the limits of 32 bits, and
 * searches its technologies one by one.
 */
#include "server/model/Nation.h"

#include "server/model/Saturating.h"

#include <algorithm>

Nation::Nation(const NationId& id, uint32_t treasury, uint32_t production)
    : m_id(id), m_treasury(treasury), m_production(production)
{
}

void Nation::deposit(uint32_t amount)
{
    // With 4294967290 in the treasury, a deposit of 10 leaves 4294967295.
    m_treasury = addSaturating(m_treasury, amount);
}

void Nation::withdraw(uint32_t amount)
{
    m_treasury = subtractSaturating(m_treasury, amount);
}

void Nation::decreaseProduction(uint32_t amount)
{
    m_production = subtractSaturating(m_production, amount);
}

bool Nation::hasTechnology(const TechnologyId& technology) const
{
    return std::find(m_technologies.begin(), m_technologies.end(), technology) != m_technologies.end();
}

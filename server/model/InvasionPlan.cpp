/*
 * Keeps battle plans in a list that owns them and finds them by a walk from the oldest. Look-ups
 * share findPlan, so plan and hasPlan agree on what counts as a match.
 */
#include "server/model/InvasionPlan.h"

#include "foundation/ids/bad_id.h"

#include <algorithm>

namespace {

class BattlePlans
    : public CursorIterator<BattlePlanIterator, std::list<std::unique_ptr<BattlePlan>>::const_iterator,
                            YieldPointer> {
    using CursorIterator::CursorIterator;
};

} // namespace

BattlePlan* InvasionPlan::addPlan(Territory* site)
{
    m_plans.push_back(std::make_unique<BattlePlan>(site));
    return m_plans.back().get();
}

BattlePlan* InvasionPlan::plan(TerritoryKey site) const
{
    if (auto* found = findPlan(site.id()))
        return found;
    throw bad_id(TerritoryId::NAME);
}

bool InvasionPlan::hasPlan(TerritoryKey site) const
{
    return findPlan(site.id()) != nullptr;
}

void InvasionPlan::removePlan(BattlePlan* plan)
{
    // Compares addresses, not sites, because one site may have several plans.
    auto entry = std::find_if(m_plans.begin(), m_plans.end(),
                              [plan](const auto& listed) { return listed.get() == plan; });
    if (entry != m_plans.end())
        m_plans.erase(entry);
}

BattlePlanIterator* InvasionPlan::battlePlans() const
{
    // The cursor has already moved past the plan that next returned, so removing that plan does
    // not disturb the iteration.
    return new BattlePlans(m_plans.begin(), m_plans.end());
}

BattlePlan* InvasionPlan::findPlan(const TerritoryId& site) const
{
    for (const auto& plan : m_plans) {
        if (plan->territory()->territoryId() == site)
            return plan.get();
    }
    return nullptr;
}

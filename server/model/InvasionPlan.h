#pragma once

#include "server/model/BattlePlan.h"

#include <list>
#include <memory>

// The battle plans of the current turn, in the order created; owns them.
class InvasionPlan {
public:
    // Appends a new plan for the site, even when the site has one already.
    BattlePlan* addPlan(Territory* site);
    // The first plan whose site has the identifier; throws bad_id ("TerritoryId").
    BattlePlan* plan(TerritoryKey site) const;
    bool hasPlan(TerritoryKey site) const;
    // Deletes the plan with its invaders; nothing when it is not listed.
    void removePlan(BattlePlan* plan);
    // A new iteration over the plans in order; the caller deletes it.
    BattlePlanIterator* battlePlans() const;

private:
    BattlePlan* findPlan(const TerritoryId& site) const;

    std::list<std::unique_ptr<BattlePlan>> m_plans;
};

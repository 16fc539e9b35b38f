/*
 * Gathers what one battle needs: the attacking stacks, which the plan owns, and the territories
 * they may withdraw to, which it only points at. Both are handed out as new iterator objects built
 * from the containers' own iterators, so finish a walk before adding a refuge or removing stacks.
 */
#include "server/model/BattlePlan.h"

#include <algorithm>

namespace {

class AttackerRefuges
    : public CursorIterator<Terrain, std::vector<Territory*>::const_iterator, YieldPointer> {
    using CursorIterator::CursorIterator;
};

class InvaderUnits
    : public CursorIterator<InvaderForce, std::list<std::unique_ptr<InvaderUnit>>::const_iterator,
                            YieldPointer> {
    using CursorIterator::CursorIterator;
};

} // namespace

void BattlePlan::addRefuge(Territory* refuge)
{
    // Compares identifiers rather than pointers, so a territory reached by two attacking stacks is
    // listed once.
    auto listed = std::any_of(m_refuges.begin(), m_refuges.end(), [refuge](Territory* known) {
        return known->territoryId() == refuge->territoryId();
    });
    if (!listed)
        m_refuges.push_back(refuge);
}

Terrain* BattlePlan::refuges() const
{
    return new AttackerRefuges(m_refuges.begin(), m_refuges.end());
}

InvaderUnit* BattlePlan::addInvader(const UnitType& type, Nation* nation, uint32_t count,
                                    uint32_t movesLeft, const CombatTarget& target)
{
    m_invaders.push_back(std::make_unique<InvaderUnit>(type, nation, count, movesLeft, target));
    // The stack lives on the heap under a unique_ptr, so this pointer holds until
    // removeEmptyInvaders deletes the stack.
    return m_invaders.back().get();
}

InvaderForce* BattlePlan::invaders() const
{
    return new InvaderUnits(m_invaders.begin(), m_invaders.end());
}

void BattlePlan::removeEmptyInvaders()
{
    // Whole stacks go first, so the loop below visits survivors only.
    m_invaders.remove_if([](const auto& invader) { return invader->isEmpty(); });
    for (auto& invader : m_invaders)
        invader->removeEmptyCargo();
}

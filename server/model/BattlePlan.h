#pragma once

#include "server/model/InvaderUnit.h"
#include "server/model/ModelIterators.h"
#include "server/model/TerritoryKey.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

// The battle at one site in this turn: the attacking stacks, and the territories they came from
// (the refuges they may withdraw to). Mode 1 is an ordinary attack, 2 an amphibious one.
class BattlePlan {
public:
    // Mode 1, no refuges, no invaders.
    explicit BattlePlan(Territory* site) : m_site(site) {}

    Territory* territory() const { return m_site; }
    int32_t mode() const { return m_mode; }
    void setMode(int32_t mode) { m_mode = mode; }

    // Appends the territory unless one with its identifier is listed.
    void addRefuge(Territory* refuge);
    // A new iteration over the refuges in the order first added; the caller deletes it.
    Terrain* refuges() const;

    // Appends a new attacking stack without unlade territory or cargo and returns it.
    InvaderUnit* addInvader(const UnitType& type, Nation* nation, uint32_t count,
                            uint32_t movesLeft, const CombatTarget& target);
    // A new iteration over the attacking stacks in the order added; the caller deletes it.
    InvaderForce* invaders() const;
    bool hasNoInvaders() const { return m_invaders.empty(); }
    // Deletes the stacks with count 0 (cargo and all) and the empty cargo of the others.
    void removeEmptyInvaders();

private:
    Territory* m_site;
    int32_t m_mode = 1;
    std::vector<Territory*> m_refuges;
    std::list<std::unique_ptr<InvaderUnit>> m_invaders;
};

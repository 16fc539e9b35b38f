#pragma once

#include <cstdint>

class Nation;

// The last rocket attack of this turn: the nation hit and the damage taken from its treasury.
class RocketAttackReport {
public:
    RocketAttackReport(Nation* nation, uint32_t damage) : m_nation(nation), m_damage(damage) {}

    Nation* nation() const { return m_nation; }
    uint32_t damage() const { return m_damage; }

private:
    Nation* m_nation;
    uint32_t m_damage;
};

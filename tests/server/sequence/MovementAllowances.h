#pragma once

// How far each unit type moves in the two movement phases, without technologies and once the
// nation has rockets and long range aircraft: one table for the tests of both phases' rules.

#include "foundation/ids/UnitType.h"

#include <cstdint>

struct MovementAllowance {
    UnitType type;
    uint32_t combat;
    uint32_t combatWithTechnologies;
    uint32_t nonCombat;
    uint32_t nonCombatWithTechnologies;
};

// Only combat movement keeps the anti-aircraft gun back until rockets.
inline const MovementAllowance MOVEMENT_ALLOWANCES[] = {
    {UnitType::INFANTRY, 1, 1, 1, 1},    {UnitType::ARMOR, 2, 2, 2, 2},       {UnitType::AA_GUN, 0, 1, 1, 1},
    {UnitType::FIGHTER, 4, 6, 4, 6},     {UnitType::BOMBER, 6, 8, 6, 8},      {UnitType::BATTLESHIP, 2, 2, 2, 2},
    {UnitType::SUBMARINE, 2, 2, 2, 2},   {UnitType::TRANSPORT, 2, 2, 2, 2},   {UnitType::CARRIER, 2, 2, 2, 2},
    {UnitType::COMPLEX, 0, 0, 0, 0},     {UnitType::NEW_COMPLEX, 0, 0, 0, 0},
};

#pragma once

#include "Identifier.h"

// What a stack attacks in combat.
class CombatTarget : public Identifier<CombatTarget> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "CombatTarget";

    static const CombatTarget NONE;      // nothing; every stack starts with it
    static const CombatTarget TERRITORY; // the defenders of the territory it moves against
    static const CombatTarget INDUSTRY;  // the territory's industry: a strategic bombing raid
};

constinit inline const CombatTarget CombatTarget::NONE{1};
constinit inline const CombatTarget CombatTarget::TERRITORY{2};
constinit inline const CombatTarget CombatTarget::INDUSTRY{3};

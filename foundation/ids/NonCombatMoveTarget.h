#pragma once

#include "Identifier.h"

// What a non-combat move is bound for.
class NonCombatMoveTarget : public Identifier<NonCombatMoveTarget> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "NonCombatMoveTarget";

    static const NonCombatMoveTarget TERRITORY;
    static const NonCombatMoveTarget UNIT;      // a unit stack
    static const NonCombatMoveTarget MOVE;      // another move that carries it
};

constinit inline const NonCombatMoveTarget NonCombatMoveTarget::TERRITORY{1};
constinit inline const NonCombatMoveTarget NonCombatMoveTarget::UNIT{2};
constinit inline const NonCombatMoveTarget NonCombatMoveTarget::MOVE{3};

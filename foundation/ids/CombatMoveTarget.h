#pragma once

#include "Identifier.h"

// What a combat move is bound for.
class CombatMoveTarget : public Identifier<CombatMoveTarget> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "CombatMoveTarget";

    static const CombatMoveTarget TERRITORY;
    static const CombatMoveTarget UNIT;      // a unit stack
    static const CombatMoveTarget MOVE;      // another move that carries it
};

constinit inline const CombatMoveTarget CombatMoveTarget::TERRITORY{1};
constinit inline const CombatMoveTarget CombatMoveTarget::UNIT{2};
constinit inline const CombatMoveTarget CombatMoveTarget::MOVE{3};

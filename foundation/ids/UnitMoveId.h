#pragma once

#include "Identifier.h"

// One move of the movement phases; the server numbers its moves itself.
class UnitMoveId : public Identifier<UnitMoveId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "UnitMoveId";
};

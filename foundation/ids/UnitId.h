#pragma once

#include "Identifier.h"

// One stack of units; the server numbers its stacks itself and never uses RESERVED.
class UnitId : public Identifier<UnitId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "UnitId";

    static const UnitId RESERVED;
};

constinit inline const UnitId UnitId::RESERVED{1};

/*
 * Tells land from sea with two typed constants, so that a kind of territory cannot be passed as a
 * TerritoryId.
 */
#pragma once

#include "Identifier.h"

// Land or sea.
class TerritoryType : public Identifier<TerritoryType> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "TerritoryType";

    static const TerritoryType LAND;
    static const TerritoryType SEA;
};

constinit inline const TerritoryType TerritoryType::LAND{1};
constinit inline const TerritoryType TerritoryType::SEA{2};

#pragma once

#include "Identifier.h"

// How a game was won.
class VerdictId : public Identifier<VerdictId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "VerdictId";

    static const VerdictId MILITARY_VICTORY;  // by taking capitals
    static const VerdictId ECONOMIC_VICTORY;  // by income
    static const VerdictId SURRENDER_VICTORY; // the other side surrendered
};

constinit inline const VerdictId VerdictId::MILITARY_VICTORY{1};
constinit inline const VerdictId VerdictId::ECONOMIC_VICTORY{2};
constinit inline const VerdictId VerdictId::SURRENDER_VICTORY{3};

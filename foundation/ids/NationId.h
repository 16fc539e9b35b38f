#pragma once

#include "Identifier.h"

// A nation, or the neutral owner.
class NationId : public Identifier<NationId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "NationId";

    static const NationId GERMANY;        // team 1
    static const NationId JAPAN;          // team 1
    static const NationId NEUTRAL;        // owns the neutral territories and all sea zones; no team, never takes a turn
    static const NationId UNITED_KINGDOM; // team 2
    static const NationId UNITED_STATES;  // team 2
    static const NationId SOVIET_UNION;   // team 2
};

constinit inline const NationId NationId::GERMANY{1};
constinit inline const NationId NationId::JAPAN{2};
constinit inline const NationId NationId::NEUTRAL{3};
constinit inline const NationId NationId::UNITED_KINGDOM{4};
constinit inline const NationId NationId::UNITED_STATES{5};
constinit inline const NationId NationId::SOVIET_UNION{6};

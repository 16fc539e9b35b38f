/*
 * Names six technologies as typed constants numbered 1 to 6 without a gap. They are declared in
 * the class and defined below it, because the class is still incomplete inside its own body. The
 * inherited read and write carry only the number, so renumbering one changes what documents
 * already written mean.
 */
#pragma once

#include "Identifier.h"

// A technology that research can give.
class TechnologyId : public Identifier<TechnologyId> {
public:
    using Identifier::Identifier;
    static constexpr const char* NAME = "TechnologyId";

    static const TechnologyId JET_POWER;             // "Jet Power"
    static const TechnologyId ROCKETS;               // "Rockets"
    static const TechnologyId SUPER_SUBMARINES;      // "Super Submarines"
    static const TechnologyId LONG_RANGE_AIRCRAFT;   // "Long Range Aircraft"
    static const TechnologyId INDUSTRIAL_TECHNOLOGY; // "Industrial Technology"
    static const TechnologyId HEAVY_BOMBERS;         // "Heavy Bombers"
};

constinit inline const TechnologyId TechnologyId::JET_POWER{1};
constinit inline const TechnologyId TechnologyId::ROCKETS{2};
constinit inline const TechnologyId TechnologyId::SUPER_SUBMARINES{3};
constinit inline const TechnologyId TechnologyId::LONG_RANGE_AIRCRAFT{4};
constinit inline const TechnologyId TechnologyId::INDUSTRIAL_TECHNOLOGY{5};
constinit inline const TechnologyId TechnologyId::HEAVY_BOMBERS{6};

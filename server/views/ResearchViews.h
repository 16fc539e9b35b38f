#pragma once

#include "foundation/ids/NationId.h"
#include "server/views/TechnologyList.h"
#include "server/views/ViewFields.h"

#include <cstdint>

// The research window of the nation whose research phase runs.

// The nation's treasury, the largest number of dice it may choose and the technologies it owns.
class StartResearchRequest : public ViewKind<ViewRequestId::START_RESEARCH, uint32_t, uint32_t, TechnologyList> {
public:
    StartResearchRequest(uint32_t treasury, uint32_t largestDice)
        : ViewKind(treasury, largestDice, TechnologyList())
    {
    }
    void addTechnology(const TechnologyId& technology) { field<TechnologyList>().add(technology); }
};

// The number of dice now chosen and their cost.
class UpdateResearchRequest : public ViewKind<ViewRequestId::UPDATE_RESEARCH, uint32_t, uint32_t> {
public:
    using ViewKind::ViewKind;
};

// The nation whose research ends and the technologies it gained.
class StopResearchRequest : public ViewKind<ViewRequestId::STOP_RESEARCH, NationId, TechnologyList> {
public:
    explicit StopResearchRequest(const NationId& nation) : ViewKind(nation, TechnologyList()) {}
    void addTechnology(const TechnologyId& technology) { field<TechnologyList>().add(technology); }
};

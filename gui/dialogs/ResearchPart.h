#pragma once

#include "gui/map/WindowPart.h"

namespace client {
class UpdateResearchRequest;
} // namespace client

// The research window of the research phase.
class ResearchPart : public WindowPart {
public:
    virtual void update(const client::UpdateResearchRequest& view) = 0;
};

/*
 * Interface that passes summary and nation views to the summary window without naming its concrete
 * class.
 */
#pragma once

#include "gui/map/WindowPart.h"

namespace client {
class NotifySummaryRequest;
class UpdateNationRequest;
} // namespace client

// The national summary window.
class SummaryPart : public WindowPart {
public:
    virtual void update(const client::NotifySummaryRequest& view) = 0;
    virtual void updateNation(const client::UpdateNationRequest& view) = 0;
};

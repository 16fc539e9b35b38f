#pragma once

#include "server/views/ViewDelivery.h"

// A delivery whose views go nowhere, for stand-ins that keep their record at the operations.
class DiscardedViews : public ViewDelivery {
public:
    void sendViewRequest(GamePlayer&, const ViewRequest&) override {}
    void broadcastViewRequest(const ViewRequest&) override {}
};

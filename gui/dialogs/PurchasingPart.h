#pragma once

#include "gui/map/WindowPart.h"

namespace client {
class StartPurchasingRequest;
class UpdatePurchasedRequest;
} // namespace client

// The purchase window of the purchase phase.
class PurchasingPart : public WindowPart {
public:
    virtual void setPurchasable(const client::StartPurchasingRequest& view) = 0;
    virtual void updatePurchased(const client::UpdatePurchasedRequest& view) = 0;
};

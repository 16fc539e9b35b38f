#pragma once

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "server/views/ViewElementNames.h"
#include "server/views/ViewFields.h"

#include <cstdint>

// The purchase tool: what can be bought at which cost, and the order placed so far.

namespace purchase_views {
// A type on offer with the cost of one unit, or a type ordered with the number of units.
using Unit = ViewItem<view_names::UNIT, UnitType, uint32_t>;
using Purchasable = AlwaysWrittenList<view_names::PURCHASABLE, Unit>;
using Purchased = AlwaysWrittenList<view_names::PURCHASED, Unit>;
} // namespace purchase_views

// The buying nation, its treasury and the types on offer.
class StartPurchasingRequest
    : public ViewKind<ViewRequestId::START_PURCHASING, NationId, uint32_t, purchase_views::Purchasable> {
public:
    using Unit = purchase_views::Unit;

    StartPurchasingRequest(const NationId& nation, uint32_t treasury)
        : ViewKind(nation, treasury, purchase_views::Purchasable())
    {
    }
    void addUnit(const UnitType& type, uint32_t cost) { field<purchase_views::Purchasable>().add(Unit(type, cost)); }
};

// The buying nation, the total cost of the order and the units ordered.
class UpdatePurchasedRequest
    : public ViewKind<ViewRequestId::UPDATE_PURCHASED, NationId, uint32_t, purchase_views::Purchased> {
public:
    using Unit = purchase_views::Unit;

    UpdatePurchasedRequest(const NationId& nation, uint32_t total)
        : ViewKind(nation, total, purchase_views::Purchased())
    {
    }
    void addUnit(const UnitType& type, uint32_t count) { field<purchase_views::Purchased>().add(Unit(type, count)); }
};

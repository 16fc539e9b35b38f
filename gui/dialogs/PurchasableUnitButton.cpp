/*
 * Adds only a type of its own to UnitButton, by which a listener can recognise it; the cost
 * becomes the base button's number.
 */
#include "gui/dialogs/PurchasableUnitButton.h"

PurchasableUnitButton::PurchasableUnitButton(const NationId& nation, const UnitType& type, uint32_t cost)
    : UnitButton(nation, type, cost)
{
}

std::shared_ptr<PurchasableUnitButton> PurchasableUnitButton::create(const NationId& nation, const UnitType& type,
                                                                     uint32_t cost)
{
    return std::make_shared<PurchasableUnitButton>(nation, type, cost);
}

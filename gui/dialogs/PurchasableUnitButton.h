#pragma once

#include "gui/dialogs/UnitButton.h"

// A unit type that can be bought, over the cost of one unit.
class PurchasableUnitButton : public UnitButton {
public:
    PurchasableUnitButton(const NationId& nation, const UnitType& type, uint32_t cost);

    // Throws bad_id for a unit type or nation without a picture.
    static std::shared_ptr<PurchasableUnitButton> create(const NationId& nation, const UnitType& type, uint32_t cost);
};

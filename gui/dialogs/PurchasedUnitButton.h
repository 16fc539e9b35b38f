#pragma once

#include "gui/dialogs/UnitButton.h"

// A unit type bought in this phase, over the number of units bought.
class PurchasedUnitButton : public UnitButton {
public:
    PurchasedUnitButton(const NationId& nation, const UnitType& type, uint32_t count);

    // Throws bad_id for a unit type or nation without a picture.
    static std::shared_ptr<PurchasedUnitButton> create(const NationId& nation, const UnitType& type, uint32_t count);

    uint32_t getCount() const noexcept { return m_count; }
    // An unchanged count touches nothing, so the button is not drawn again.
    void setCount(uint32_t count);

private:
    uint32_t m_count;
};

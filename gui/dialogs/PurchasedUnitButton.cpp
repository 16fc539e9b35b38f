/*
 * Remembers the number on display so that setCount() can skip a repeat.
 */
#include "gui/dialogs/PurchasedUnitButton.h"

#include "gui/toolkit/ReActionButton.h"

PurchasedUnitButton::PurchasedUnitButton(const NationId& nation, const UnitType& type, uint32_t count)
    : UnitButton(nation, type, count)
    , m_count(count)
{
}

std::shared_ptr<PurchasedUnitButton> PurchasedUnitButton::create(const NationId& nation, const UnitType& type,
                                                                 uint32_t count)
{
    return std::make_shared<PurchasedUnitButton>(nation, type, count);
}

void PurchasedUnitButton::setCount(uint32_t count)
{
    if (count == m_count)
        return;
    // Stored together with the display, or the next comparison would go wrong: from 3, a 3 returns
    // early, while a 4 updates both.
    m_count = count;
    getNumberButton()->setInteger(static_cast<long>(count));
}

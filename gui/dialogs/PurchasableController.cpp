/*
 * Passes a press on to a purchase request, ignoring sources of another type.
 */
#include "gui/dialogs/PurchasableController.h"

#include "gui/dialogs/BuyUnitCommand.h"
#include "gui/dialogs/PurchasableUnitButton.h"
#include "gui/toolkit/ActionEvent.h"

PurchasableController::PurchasableController(GuiServices& gui, ReActionObject& owner) noexcept
    : m_gui(gui)
    , m_owner(owner)
{
}

void PurchasableController::actionPerformed(ActionEvent& event)
{
    const auto* button = dynamic_cast<PurchasableUnitButton*>(event.getSource());
    if (!button)
        return;
    // Handling the request may release the window. The lock is null, without a throw, for an owner
    // not held by a shared pointer.
    const auto keep = m_owner.weak_from_this().lock();
    BuyUnitCommand(button->getUnitType(), 1).execute(m_gui);
}

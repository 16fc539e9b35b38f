/*
 * Passes a press on to a sale request, ignoring sources of another type.
 */
#include "gui/dialogs/PurchasedController.h"

#include "gui/dialogs/SellUnitCommand.h"
#include "gui/dialogs/PurchasedUnitButton.h"
#include "gui/toolkit/ActionEvent.h"

PurchasedController::PurchasedController(GuiServices& gui, ReActionObject& owner) noexcept
    : m_gui(gui)
    , m_owner(owner)
{
}

void PurchasedController::actionPerformed(ActionEvent& event)
{
    const auto* button = dynamic_cast<PurchasedUnitButton*>(event.getSource());
    if (!button)
        return;
    // Handling the request may release the window. The lock is null, without a throw, for an owner
    // not held by a shared pointer.
    const auto keep = m_owner.weak_from_this().lock();
    SellUnitCommand(button->getUnitType(), 1).execute(m_gui);
}

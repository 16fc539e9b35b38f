#include "gui/dialogs/PurchasableController.h"

#include "client/requests/GameRequests.h"
#include "gui/app/GuiInterface.h"
#include "gui/dialogs/PurchasableUnitButton.h"
#include "gui/toolkit/ActionEvent.h"

#include <memory>

PurchasableController::PurchasableController(GuiInterface& gui, ReActionObject& owner) noexcept
    : m_gui(gui)
    , m_owner(owner)
{
}

void PurchasableController::actionPerformed(ActionEvent& event)
{
    const auto* button = dynamic_cast<PurchasableUnitButton*>(event.getSource());
    if (!button)
        return;
    const auto keep = m_owner.weak_from_this().lock();
    m_gui.requestAccepted(std::make_unique<client::BuyUnitRequest>(button->getUnitType(), 1u));
}

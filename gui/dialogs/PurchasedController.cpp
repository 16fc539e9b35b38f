#include "gui/dialogs/PurchasedController.h"

#include "client/requests/GameRequests.h"
#include "gui/app/GuiInterface.h"
#include "gui/dialogs/PurchasedUnitButton.h"
#include "gui/toolkit/ActionEvent.h"

#include <memory>

PurchasedController::PurchasedController(GuiInterface& gui, ReActionObject& owner) noexcept
    : m_gui(gui)
    , m_owner(owner)
{
}

void PurchasedController::actionPerformed(ActionEvent& event)
{
    const auto* button = dynamic_cast<PurchasedUnitButton*>(event.getSource());
    if (!button)
        return;
    const auto keep = m_owner.weak_from_this().lock();
    m_gui.requestAccepted(std::make_unique<client::SellUnitRequest>(button->getUnitType(), 1u));
}

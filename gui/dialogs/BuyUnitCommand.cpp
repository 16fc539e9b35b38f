/*
 * Turns a purchase into a request and gives it to the GUI services.
 */
#include "BuyUnitCommand.h"

#include "gui/map/GuiServices.h"

#include "client/requests/GameRequests.h"

#include <memory>

void BuyUnitCommand::execute(GuiServices& gui)
{
    gui.requestAccepted(std::make_unique<client::BuyUnitRequest>(m_type, m_count));
}

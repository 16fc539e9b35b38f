/*
 * Wraps the type and count in a request and hands it over.
 */
#include "BuyUnitCommand.h"

#include "GuiInterface.h"

#include "client/requests/GameRequests.h"

#include <memory>

void BuyUnitCommand::execute(GuiInterface& gui)
{
    gui.requestAccepted(std::make_unique<client::BuyUnitRequest>(m_type, m_count));
}

/*
 * Sends one request for m_count units of m_type and does not look at the answer.
 */
#include "SellUnitCommand.h"

#include "GuiInterface.h"

#include "client/requests/GameRequests.h"

#include <memory>

void SellUnitCommand::execute(GuiInterface& gui)
{
    gui.requestAccepted(std::make_unique<client::SellUnitRequest>(m_type, m_count));
}

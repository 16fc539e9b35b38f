/*
 * Wraps the stored unit type and count in one SellUnitRequest and submits it.
 */
#include "SellUnitCommand.h"

#include "gui/map/GuiServices.h"

#include "client/requests/GameRequests.h"

#include <memory>

void SellUnitCommand::execute(GuiServices& gui)
{
    gui.requestAccepted(std::make_unique<client::SellUnitRequest>(m_type, m_count));
}

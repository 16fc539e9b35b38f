/*
 * Hands the stored line to GuiServices as a new broadcast request on each execute, keeping its own
 * text.
 */
#include "gui/tools/ChatCommand.h"

#include "client/requests/BroadcastChatRequest.h"
#include "gui/map/GuiServices.h"

#include <memory>
#include <utility>

ChatCommand::ChatCommand(std::string text)
    : m_text(std::move(text))
{
}

void ChatCommand::execute(GuiServices& gui)
{
    gui.requestAccepted(std::make_unique<client::BroadcastChatRequest>(m_text));
}

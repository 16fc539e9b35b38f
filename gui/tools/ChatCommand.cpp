#include "gui/tools/ChatCommand.h"

#include "client/requests/BroadcastChatRequest.h"
#include "gui/app/GuiInterface.h"

#include <memory>
#include <utility>

ChatCommand::ChatCommand(std::string text)
    : m_text(std::move(text))
{
}

void ChatCommand::execute(GuiInterface& gui)
{
    gui.requestAccepted(std::make_unique<client::BroadcastChatRequest>(m_text));
}

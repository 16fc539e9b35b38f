/*
 * Sends the surrender request only after a yes; any other answer sends nothing. The result of the
 * request is not looked at.
 */
#include "SurrenderCommand.h"

#include "GuiInterface.h"

#include "client/requests/GameRequests.h"

#include <memory>

namespace {

constexpr uint32_t TEXT_SURE_TO_SURRENDER = 68;

} // namespace

void SurrenderCommand::execute(GuiInterface& gui)
{
    if (askYes(gui, catalogText(TEXT_SURE_TO_SURRENDER)))
        gui.requestAccepted(std::make_unique<client::SurrenderRequest>());
}

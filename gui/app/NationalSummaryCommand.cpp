/*
 * Sends the summary request and ignores the answer, so a refusal shows no notice.
 */
#include "NationalSummaryCommand.h"

#include "GuiInterface.h"

#include "client/requests/GameRequests.h"

#include <memory>

void NationalSummaryCommand::execute(GuiInterface& gui)
{
    gui.requestAccepted(std::make_unique<client::ShowSummaryRequest>());
}

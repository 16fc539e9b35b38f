/*
 * Turns a press of the matching tool bar button into a temporary EndActionCommand, run at once on
 * the interface.
 */
#include "gui/app/ToolBarController.h"

#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/app/EndActionCommand.h"

void ToolBarController::actionPerformed(ActionEvent& event)
{
    // The cast gives null for a source that is no button, so the command number is read from real
    // buttons only.
    const auto* button = dynamic_cast<const ReActionButton*>(event.getSource());
    if (button && button->getCommand() == END_ACTION)
        EndActionCommand().execute(m_gui);
}

/*
 * Runs the stored command with the type of the unit button that was pressed.
 */
#include "gui/dialogs/UnitButtonController.h"

#include "gui/dialogs/UnitButton.h"
#include "gui/toolkit/ActionEvent.h"

UnitButtonController::UnitButtonController(GuiServices& gui, ReActionObject& owner, Command command) noexcept
    : m_gui(gui)
    , m_owner(owner)
    , m_command(command)
{
}

void UnitButtonController::actionPerformed(ActionEvent& event)
{
    const auto* button = dynamic_cast<UnitButton*>(event.getSource());
    if (!button)
        return;
    // Taken before the command runs: the type passed on is a reference into the button, which may
    // go with its window.
    const auto keep = m_owner.weak_from_this().lock();
    m_command(m_gui, button->getUnitType());
}

/*
 * Asks which side to play and returns the answer as a number. The constructor gives each button
 * its Choice value as command, actionPerformed copies the pressed button's command into m_result
 * and sets m_done, and run() returns m_result when the modal loop ends.
 */
#include "NationDialog.h"

#include "DialogLayout.h"
#include "SetUpDialogs.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"

#include <cstdint>
#include <utility>

namespace {

constexpr uint32_t TEXT_AXIS = 273;
constexpr uint32_t TEXT_ALLIES = 274;
constexpr uint32_t TEXT_BOTH = 275;
constexpr uint32_t TEXT_TITLE = 276;
constexpr uint32_t TEXT_CHOOSE = 288;
constexpr int TEXT_FONT = 6;

} // namespace

NationDialog::NationDialog(GuiServices& gui, int32_t mode)
    : DialogWindow(gui)
{
    auto root = makeCentredColumn(*gui.getGameScreen());
    setRootLayout(root);

    auto box = ReActionLayout::create();
    box->setOrientation(ReActionLayout::VERTICAL);
    box->setSpaceInner(true);
    // The box at its own size in the middle of the window, its buttons at their nominal height.
    addTextLine(*root, box);
    box->add(ReActionLabel::create(m_catalog.getString(TEXT_CHOOSE), *gui.getFont(TEXT_FONT)));
    for (const auto& [text, command] : {std::pair{TEXT_AXIS, AXIS}, std::pair{TEXT_ALLIES, ALLIES}, std::pair{TEXT_BOTH, BOTH}}) {
        // With mode 1 all three buttons appear; with any other value the third is skipped and two
        // remain.
        if (command == BOTH && mode != WITH_BOTH)
            continue;
        auto button = ReActionButton::create(m_catalog.getString(text));
        button->setActionListener(this);
        button->setCommand(command);
        addColumnButton(*box, button);
    }

    setTitle(m_catalog.getString(TEXT_TITLE));
}

int32_t NationDialog::run()
{
    // This value is what the caller gets if the process ends before a button is pressed.
    m_result = NO_CHOICE;
    // Lives across the whole modal loop and ends when run() returns, also by an exception.
    const SetUpDialogs::Shown shown;
    runModal(m_done);
    return m_result;
}

void NationDialog::actionPerformed(ActionEvent& event)
{
    // The cast comes before the flag is set, so a source that is not a button throws and leaves
    // m_done untouched.
    m_result = dynamic_cast<ReActionButton&>(*event.getSource()).getCommand();
    m_done = true;
}

/*
 * Builds a modal window with two buttons and turns the pressed one into the result of run(). The
 * constructor gives each button its answer as a command number; actionPerformed() copies that
 * number into m_result and sets m_done, the flag that run() hands to runModal().
 */
#include "QuestionDialog.h"

#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"

#include "gui/dialogs/DialogLayout.h"
#include "gui/toolkit/ActionEvent.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"

#include <cstdint>

namespace {

// The ground pen, seen through the checker.
constexpr int GROUND_PEN = 0;
constexpr int TEXT_FONT = 6;
constexpr uint32_t TEXT_YES = 65;
constexpr uint32_t TEXT_NO = 66;
constexpr uint32_t TEXT_QUESTION = 100;

} // namespace

QuestionDialog::QuestionDialog(GuiServices& gui, const std::string& text)
    : DialogWindow(gui)
{
    auto root = makeCheckeredColumn(*gui.getGameScreen(), *gui.getPen(GROUND_PEN));
    setRootLayout(root);
    addFramedText(*root, ReActionLabel::create(text, *gui.getFont(TEXT_FONT)));

    auto buttons = ReActionLayout::create(*gui.getPen(GROUND_PEN), CHECKER);
    buttons->setSpaceInner(true);
    root->add(buttons);
    root->setChildWeightedWidth(buttons, 0);
    root->setChildWeightedHeight(buttons, 0);
    for (const auto& [textId, answer] : {std::pair{TEXT_YES, YES}, std::pair{TEXT_NO, NO}}) {
        auto button = ReActionButton::create(m_catalog.getString(textId));
        button->setCommand(answer);
        button->setActionListener(this);
        addRowButton(*buttons, button);
    }

    setTitle(m_catalog.getString(TEXT_QUESTION));
}

int QuestionDialog::run()
{
    // Preset so that a wait that ends without a press answers NO.
    m_result = NO;
    runModal(m_done);
    return m_result;
}

void QuestionDialog::actionPerformed(ActionEvent& event)
{
    // The source tells the buttons apart: "Yes" stores 1, "No" stores 2. A source that is no
    // button leaves the result as it was, yet m_done is still set.
    if (auto* button = dynamic_cast<ReActionButton*>(event.getSource()))
        m_result = button->getCommand();
    m_done = true;
}

/*
 * Shows the result of the game in a modal window. The constructor translates the winner and the
 * verdict into catalog texts and stacks them under the "game over" line. The creator then calls
 * run(), which returns after the button has set m_done or the process has ended.
 */
#include "GameOverDialog.h"

#include "DialogLayout.h"
#include "foundation/ids/TeamId.h"
#include "foundation/ids/VerdictId.h"
#include "gui/map/GameScreen.h"
#include "gui/map/GuiServices.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"

#include <cstdint>

namespace {

constexpr uint32_t TEXT_NULL = 0;
constexpr uint32_t TEXT_OK = 2;
constexpr uint32_t TEXT_GAME_OVER = 69;
constexpr uint32_t TEXT_AXIS_WINS = 70;
constexpr uint32_t TEXT_ALLIES_WIN = 71;
constexpr uint32_t TEXT_MILITARY = 72;
constexpr uint32_t TEXT_ECONOMIC = 73;
constexpr uint32_t TEXT_SURRENDER = 74;
constexpr uint32_t TEXT_TITLE = 101;
constexpr int BIG_FONT = 7;

uint32_t winnerText(const TeamId& winner)
{
    if (winner == TeamId::TEAM_1)
        return TEXT_AXIS_WINS;
    if (winner == TeamId::TEAM_2)
        return TEXT_ALLIES_WIN;
    // Any other team falls back to text 0, so the dialog still opens and the caller need not check
    // the id first.
    return TEXT_NULL;
}

uint32_t verdictText(const VerdictId& verdict)
{
    if (verdict == VerdictId::MILITARY_VICTORY)
        return TEXT_MILITARY;
    if (verdict == VerdictId::ECONOMIC_VICTORY)
        return TEXT_ECONOMIC;
    if (verdict == VerdictId::SURRENDER_VICTORY)
        return TEXT_SURRENDER;
    return TEXT_NULL;
}

} // namespace

GameOverDialog::GameOverDialog(GuiServices& gui, const TeamId& winner, const VerdictId& verdict)
    : DialogWindow(gui)
{
    auto root = ReActionRootLayout::create(*gui.getGameScreen());
    root->setOrientation(ReActionLayout::VERTICAL);
    root->setVerticalAlignment(ReActionLayout::TOP);
    root->setHorizontalAlignment(ReActionLayout::CENTRE);
    root->setSpaceInner(true);
    // Room between the title bar and the first line, which the top alignment puts against it.
    root->setSpaceOuter(true);
    root->setFixedHoriz(false);
    setRootLayout(root);

    const Font& font = *gui.getFont(BIG_FONT);
    // Always three lines, in this order. A win of TEAM_2 by ECONOMIC_VICTORY, for example, gives
    // the texts 69, 71 and 73; an unknown verdict gives 0 as the third and still takes up a line.
    for (const uint32_t text : {TEXT_GAME_OVER, winnerText(winner), verdictText(verdict)})
        addTextLine(*root, ReActionLabel::create(m_catalog.getString(text), font));

    auto ok = ReActionButton::create(m_catalog.getString(TEXT_OK));
    ok->setActionListener(this);
    addLoneButton(*root, ok);

    setTitle(m_catalog.getString(TEXT_TITLE));
}

void GameOverDialog::run()
{
    // m_done is not reset, so one object serves for one run: a second call would find the flag set
    // and close the window without waiting.
    runModal(m_done);
}

void GameOverDialog::actionPerformed(ActionEvent&)
{
    m_done = true;
}

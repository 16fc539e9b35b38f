// The client core's handlers of the game display's views: the program's end, the screen mode, the
// opening and closing of the game view, and the views the game window takes as they are.

#include "gui/app/GuiInterface.h"

#include "client/views/AddChatTextRequest.h"
#include "client/views/AddCombatMoveRequest.h"
#include "client/views/AddNonCombatMoveRequest.h"
#include "client/views/AddUnitRequest.h"
#include "client/views/ChangeScreenModeRequest.h"
#include "client/views/CloseViewRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/RemoveUnitRequest.h"
#include "client/views/StartCombatMovementRequest.h"
#include "client/views/StartCombatRequest.h"
#include "client/views/StartGameRequest.h"
#include "client/views/StartNonCombatMovementRequest.h"
#include "client/views/StartUnitDeploymentRequest.h"
#include "client/views/StopCombatMovementRequest.h"
#include "client/views/StopCombatRequest.h"
#include "client/views/StopGameRequest.h"
#include "client/views/StopNonCombatMovementRequest.h"
#include "client/views/StopUnitDeploymentRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/UpdateCombatMovementRequest.h"
#include "client/views/UpdateCombatRequest.h"
#include "client/views/UpdateDeployableUnitsRequest.h"
#include "client/views/UpdateDeployedUnitsRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "client/views/UpdateTurnRequest.h"
#include "client/views/UpdateUnitRequest.h"
#include "client/views/UpdateViewRequest.h"
#include "client/views/ViewReading.h"
#include "foundation/system/SystemProcess.h"
#include "foundation/xml/XmlReader.h"
#include "gui/app/GameWindowMenuStrip.h"
#include "gui/battle/BattleBoardPart.h"
#include "gui/dialogs/PurchasingPart.h"
#include "gui/dialogs/ResearchPart.h"
#include "gui/dialogs/SummaryPart.h"
#include "gui/map/GameWindowPart.h"
#include "gui/toolkit/ReActionWindow.h"
#include "gui/toolkit/ScreenMode.h"

namespace {

// Catalog texts of the screen mode.
constexpr uint32_t TEXT_CANNOT_CHANGE_SCREEN_MODE = 97;
constexpr uint32_t TEXT_SCREEN_MODE_INVALID = 98;

} // namespace

// Each handler tests its condition before it reads anything.

void GuiInterface::handleShutdown(XmlReader&)
{
    // Only marks the process as done; no window is closed here.
    m_process.setDone();
}

void GuiInterface::handleChangeScreenMode(XmlReader& reader)
{
    // The reverse of the other guards: the screen may change only while no game view is open. The
    // user is told why, and the record stays unread.
    if (m_viewOpen) {
        showNotice(m_catalog.getString(TEXT_CANNOT_CHANGE_SCREEN_MODE));
        return;
    }
    ScreenMode mode;
    // An empty view is accepted here: the mode then keeps its default values, and the test below
    // decides what becomes of it.
    if (reader.hasNext()) {
        client::ChangeScreenModeRequest view;
        view.read(reader);
        mode.setDisplayId(view.getDisplayId());
        mode.setSize(view.getWidth(), view.getHeight(), view.getDepth());
        mode.setAutoScroll(view.getAutoScroll());
    }
    // The values from the view are set unchecked above, so this is the one gate before
    // changeScreen. A mode that fails it leads to a notice and leaves the screen alone.
    if (mode.isUsable())
        changeScreen(mode);
    else
        showNotice(m_catalog.getString(TEXT_SCREEN_MODE_INVALID));
}

// The path of all views that the game window takes unchanged: drop it if no game view is open,
// read the record, call the given entry. The entry is reached only with a view that was read
// without an exception.
template <typename View>
void GuiInterface::forwardView(XmlReader& reader, void (GameWindowPart::*entry)(const View&))
{
    if (!m_viewOpen)
        return;
    View view;
    client::readViewRecord(reader, view);
    (m_gameWindow.get()->*entry)(view);
}

void GuiInterface::handleRefresh(XmlReader&)
{
    if (!m_viewOpen)
        return;
    // The game window comes first, then whichever of the four other windows are held.
    m_gameWindow->getWindow().reattach();
    m_gameWindow->refresh();
    // Takes a plain pointer to the common base, so one function serves all four fields; an empty
    // field gives null and is passed over.
    const auto show = [](WindowPart* part) {
        if (!part)
            return;
        // A window that is held but not open is made visible before it is reattached; one already
        // open is only reattached.
        if (!part->isOpen())
            part->setVisible(true);
        part->reattach();
    };
    show(m_battleBoard.get());
    show(m_purchasingDialog.get());
    show(m_nationalSummaryDialog.get());
    show(m_researchDialog.get());
}

void GuiInterface::handleOpenView(XmlReader& reader)
{
    // A second open view is dropped, so the game window is not opened twice without a close in
    // between.
    if (m_viewOpen)
        return;
    client::OpenViewRequest view;
    client::readViewRecord(reader, view);
    // The flag is raised only after the window has opened. If the reading or the opening throws,
    // it stays false, the other handlers go on dropping their views, and a later open view is
    // still accepted.
    m_gameWindow->openView(view);
    m_viewOpen = true;
    if (m_menuStrip)
        m_menuStrip->openView(view);
}

void GuiInterface::handleCloseView(XmlReader&)
{
    // The test stands here because closeGameView makes none of its own.
    if (m_viewOpen)
        closeGameView();
}

// Undoes handleOpenView and also closes the dialogs. It must be called only while the game view is
// open, as it does not check.
void GuiInterface::closeGameView()
{
    m_gameWindow->closeView();
    closeDialogs();
    // From here on the handlers that need an open game view drop what they get, and handleOpenView
    // and handleChangeScreenMode become effective again.
    m_viewOpen = false;
    // The menus expect a view, but the closing needs no data from the reader; an empty one made
    // here lets this method work without a reader.
    if (m_menuStrip)
        m_menuStrip->closeView(client::CloseViewRequest());
}

// Views arrive while the window is up, the closing of the game among them: nothing held before
// is used after it.
void GuiInterface::handleStopGame(XmlReader& reader)
{
    if (!m_viewOpen)
        return;
    client::StopGameRequest view;
    client::readViewRecord(reader, view);
    // The copy keeps the factory alive until the call returns, even if m_parts changes while the
    // window is up.
    const auto parts = m_parts;
    // Team and verdict are taken from the local view before the window runs. This stays the last
    // statement: the game may have been closed by the time it returns.
    parts->runGameOver(*this, view.getTeamId(), view.getVerdictId());
}

void GuiInterface::handleUpdateTurn(XmlReader& reader)
{
    forwardView<client::UpdateTurnRequest>(reader, &GameWindowPart::updateTurn);
}

void GuiInterface::handleStartGame(XmlReader& reader)
{
    // This does not open the game view: a start that arrives before handleOpenView has succeeded
    // is dropped by forwardView like any other.
    forwardView<client::StartGameRequest>(reader, &GameWindowPart::startGame);
}

void GuiInterface::handleUpdateView(XmlReader& reader)
{
    forwardView<client::UpdateViewRequest>(reader, &GameWindowPart::updateView);
}

void GuiInterface::handleUpdateTerritory(XmlReader& reader)
{
    forwardView<client::UpdateTerritoryRequest>(reader, &GameWindowPart::updateTerritory);
}

void GuiInterface::handleAddChatText(XmlReader& reader)
{
    // Chat follows the same rule: text that arrives while no game view is open is dropped, not
    // kept for later.
    forwardView<client::AddChatTextRequest>(reader, &GameWindowPart::addChatText);
}

void GuiInterface::handleAddUnit(XmlReader& reader)
{
    forwardView<client::AddUnitRequest>(reader, &GameWindowPart::addUnit);
}

void GuiInterface::handleUpdateUnit(XmlReader& reader)
{
    forwardView<client::UpdateUnitRequest>(reader, &GameWindowPart::updateUnit);
}

void GuiInterface::handleRemoveUnit(XmlReader& reader)
{
    forwardView<client::RemoveUnitRequest>(reader, &GameWindowPart::removeUnit);
}

void GuiInterface::handleStartUnitDeployment(XmlReader& reader)
{
    // Start, update and stop views are passed on without checking their order here; forwardView
    // knows only whether the game view is open.
    forwardView<client::StartUnitDeploymentRequest>(reader, &GameWindowPart::startUnitDeployment);
}

void GuiInterface::handleUpdateDeployableUnits(XmlReader& reader)
{
    forwardView<client::UpdateDeployableUnitsRequest>(reader, &GameWindowPart::updateDeployableUnits);
}

void GuiInterface::handleUpdateDeployedUnits(XmlReader& reader)
{
    forwardView<client::UpdateDeployedUnitsRequest>(reader, &GameWindowPart::updateDeployedUnits);
}

void GuiInterface::handleStopUnitDeployment(XmlReader& reader)
{
    forwardView<client::StopUnitDeploymentRequest>(reader, &GameWindowPart::stopUnitDeployment);
}

void GuiInterface::handleStartCombatMovement(XmlReader& reader)
{
    forwardView<client::StartCombatMovementRequest>(reader, &GameWindowPart::startCombatMovement);
}

void GuiInterface::handleUpdateCombatMovement(XmlReader& reader)
{
    // The movement as a whole and its single moves have separate entries on the window; the single
    // ones are passed on further below.
    forwardView<client::UpdateCombatMovementRequest>(reader, &GameWindowPart::updateCombatMovement);
}

void GuiInterface::handleStopCombatMovement(XmlReader& reader)
{
    forwardView<client::StopCombatMovementRequest>(reader, &GameWindowPart::stopCombatMovement);
}

void GuiInterface::handleAddCombatMove(XmlReader& reader)
{
    forwardView<client::AddCombatMoveRequest>(reader, &GameWindowPart::addCombatMove);
}

void GuiInterface::handleUpdateCombatMove(XmlReader& reader)
{
    forwardView<client::UpdateCombatMoveRequest>(reader, &GameWindowPart::updateCombatMove);
}

void GuiInterface::handleRemoveUnitMove(XmlReader& reader)
{
    // The view names a unit's move without saying combat or non-combat, and a single window entry
    // takes it.
    forwardView<client::RemoveUnitMoveRequest>(reader, &GameWindowPart::removeUnitMove);
}

void GuiInterface::handleStartCombat(XmlReader& reader)
{
    forwardView<client::StartCombatRequest>(reader, &GameWindowPart::startCombat);
}

void GuiInterface::handleUpdateCombat(XmlReader& reader)
{
    // Goes to the game window and not to a battle board; the views of the single battles take a
    // different path, through updateBattle.
    forwardView<client::UpdateCombatRequest>(reader, &GameWindowPart::updateCombat);
}

void GuiInterface::handleStopCombat(XmlReader& reader)
{
    forwardView<client::StopCombatRequest>(reader, &GameWindowPart::stopCombat);
}

void GuiInterface::handleStartNonCombatMovement(XmlReader& reader)
{
    forwardView<client::StartNonCombatMovementRequest>(reader, &GameWindowPart::startNonCombatMovement);
}

void GuiInterface::handleStopNonCombatMovement(XmlReader& reader)
{
    forwardView<client::StopNonCombatMovementRequest>(reader, &GameWindowPart::stopNonCombatMovement);
}

void GuiInterface::handleAddNonCombatMove(XmlReader& reader)
{
    forwardView<client::AddNonCombatMoveRequest>(reader, &GameWindowPart::addNonCombatMove);
}

void GuiInterface::handleUpdateNonCombatMove(XmlReader& reader)
{
    // As with every forwarded view, an exception from the reading or from the window passes
    // through to the caller; nothing is caught here.
    forwardView<client::UpdateNonCombatMoveRequest>(reader, &GameWindowPart::updateNonCombatMove);
}

/*
 * Puts a question into the tool bar and turns the answer into the start of a move. The tool lives
 * as long as the state, because the constructor shows it and the destructor removes it. Starting
 * the stack or its single cargo unit both run through startMove, which leads on to moving only
 * when the begin is accepted.
 */
#include "gui/tools/MarkerMoveChoosingType.h"

#include "gui/tools/MarkerMoveContext.h"
#include "gui/tools/MarkerMoveController.h"
#include "gui/tools/MarkerMoveMoving.h"
#include "gui/tools/MarkerMoveWaiting.h"
#include "gui/tools/MoveTypeTool.h"
#include "gui/tools/ToolBar.h"

MarkerMoveChoosingType::MarkerMoveChoosingType(MarkerMoveController& controller)
    : MarkerMoveControllerState(controller)
{
    const auto tool = std::make_shared<MoveTypeTool>(*m_gui, *m_toolBar);
    m_toolBar->setTool(tool);
    m_tool = tool;
}

MarkerMoveChoosingType::~MarkerMoveChoosingType()
{
    const auto tool = m_tool.lock();
    // The bar may show another tool by now, and that one must stay.
    if (tool && m_toolBar->getTool() == tool)
        m_toolBar->clearTool();
}

void MarkerMoveChoosingType::mobilizedMarkerChosen(const MobilizedMarkerChosenMessage& message)
{
    // changeTo deletes this state, so the controller is kept in a local to pass the click on to
    // the new waiting state.
    MarkerMoveController& controller = *m_controller;
    changeTo<MarkerMoveWaiting>();
    controller.getState().mobilizedMarkerChosen(message);
}

void MarkerMoveChoosingType::abortMove(const AbortMoveMessage&)
{
    changeTo<MarkerMoveWaiting>();
}

void MarkerMoveChoosingType::moveStart(const MoveStartMessage&)
{
    if (const auto chosen = context().chosenMarker)
        startMove(*chosen);
}

void MarkerMoveChoosingType::moveStartUnload(const MoveStartUnloadMessage&)
{
    // With two or more moveable cargo stacks there is no telling which one is meant, so nothing
    // starts.
    if (context().moveableUnits.size() == 1)
        startMove(context().moveableUnits.front().getUnitId());
}

void MarkerMoveChoosingType::startMove(UnitId unit)
{
    if (!beginMove(unit))
        return;
    // When cargo moves, the chosen marker is still the stack carrying it; left set, a first click
    // on that stack would end the move instead of sending it there.
    context().chosenMarker.reset();
    changeTo<MarkerMoveMoving>();
}

/*
 * Keeps one context for all states of the marker move, built at the first call, so choices survive
 * the change from one state to the next.
 */
#include "gui/tools/MarkerMoveContext.h"

MarkerMoveContext& MarkerMoveContext::instance()
{
    static MarkerMoveContext context;
    return context;
}

void MarkerMoveContext::reset() noexcept
{
    chosenMarker.reset();
    chosenSpace.reset();
    chosenMove.reset();
    moveableUnits.clear();
}

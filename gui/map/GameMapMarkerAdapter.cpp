/*
 * Passes a click on to markerChosen and ignores a press.
 */
#include "gui/map/GameMapMarkerAdapter.h"

void GameMapMarkerAdapter::mousePressed(MouseEvent&) {}

void GameMapMarkerAdapter::mouseClicked(MouseEvent& event)
{
    markerChosen(event);
}

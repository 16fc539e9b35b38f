#pragma once

#include "gui/toolkit/MouseListener.h"

// The listener of a map's markers: a press does nothing, a click chooses the marker.
class GameMapMarkerAdapter : public MouseListener {
public:
    void mousePressed(MouseEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

protected:
    // The clicked marker is the event's source.
    virtual void markerChosen(MouseEvent& event) = 0;
};

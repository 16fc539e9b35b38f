#pragma once

#include "gui/map/GameMapMarkerAdapter.h"

class GameMap;

// The one listener of every DeployedMarker of a map: a click becomes a
// DeployedMarkerChosenMessage under the map's key.
class DeployedMarkerAdapter final : public GameMapMarkerAdapter {
public:
    explicit DeployedMarkerAdapter(const GameMap* publisher) noexcept
        : m_publisher(publisher)
    {
    }

protected:
    void markerChosen(MouseEvent& event) override;

private:
    const GameMap* m_publisher;
};

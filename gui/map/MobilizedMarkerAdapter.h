#pragma once

#include "gui/map/GameMapMarkerAdapter.h"

class GameMap;

// The one listener of every MobilizedMarker of a map: a click becomes a
// MobilizedMarkerChosenMessage under the map's key.
class MobilizedMarkerAdapter final : public GameMapMarkerAdapter {
public:
    explicit MobilizedMarkerAdapter(const GameMap* publisher) noexcept
        : m_publisher(publisher)
    {
    }

protected:
    void markerChosen(MouseEvent& event) override;

private:
    const GameMap* m_publisher;
};

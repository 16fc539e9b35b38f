#pragma once

#include "gui/toolkit/MouseListener.h"

class GameMap;

// The one listener of every territory of a map: a click on a territory becomes a
// GameSpaceChosenMessage under the map's key.
class GameSpaceAdapter final : public MouseListener {
public:
    explicit GameSpaceAdapter(const GameMap* publisher) noexcept
        : m_publisher(publisher)
    {
    }

    void mousePressed(MouseEvent& event) override;
    void mouseClicked(MouseEvent& event) override;

private:
    const GameMap* m_publisher;
};

#pragma once

#include "gui/app/GuiMapServices.h"
#include "gui/map/GameMap.h"

class GuiInterface;

namespace detail {
// Made before the map that takes them, freed after it.
struct HeldMapServices {
    explicit HeldMapServices(GuiInterface& gui) noexcept
        : services(gui)
    {
    }
    GuiMapServices services;
};
} // namespace detail

// The game map of the client, drawn with the core's pens, fonts and cursors. It holds what it
// takes them through, so it may outlive the game window that showed it (it is freed only after the
// handler that closed the view has returned).
class ClientGameMap final : private detail::HeldMapServices, public GameMap {
public:
    // Throws what the map throws.
    ClientGameMap(GuiInterface& gui, const client::OpenViewRequest& view)
        : HeldMapServices(gui)
        , GameMap(services, view)
    {
    }
};

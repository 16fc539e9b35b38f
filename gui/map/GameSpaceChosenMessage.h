#pragma once

#include "foundation/texts/Messenger.h"

class GameSpace;
class Location;

// A territory on the map was clicked, at a point in the map gadget's pixels. Both pointers are
// valid only while the message is delivered: a subscriber copies what it keeps.
class GameSpaceChosenMessage final : public MessengerMessage {
public:
    GameSpaceChosenMessage(GameSpace* space, const Location* location) noexcept
        : m_space(space)
        , m_location(location)
    {
    }

    GameSpace* getGameSpace() const noexcept { return m_space; }
    const Location* getLocation() const noexcept { return m_location; }

private:
    GameSpace* m_space;
    const Location* m_location;
};

#pragma once

#include "foundation/texts/Messenger.h"

class DeployedMarker;

// The marker of a unit placed this phase was clicked. The pointer is valid only while the message is delivered.
class DeployedMarkerChosenMessage final : public MessengerMessage {
public:
    explicit DeployedMarkerChosenMessage(DeployedMarker* marker) noexcept
        : m_marker(marker)
    {
    }

    DeployedMarker* getMarker() const noexcept { return m_marker; }

private:
    DeployedMarker* m_marker;
};

#pragma once

#include "foundation/texts/Messenger.h"

class MobilizedMarker;

// A unit marker on the board was clicked. The pointer is valid only while the message is delivered.
class MobilizedMarkerChosenMessage final : public MessengerMessage {
public:
    explicit MobilizedMarkerChosenMessage(MobilizedMarker* marker) noexcept
        : m_marker(marker)
    {
    }

    MobilizedMarker* getMarker() const noexcept { return m_marker; }

private:
    MobilizedMarker* m_marker;
};

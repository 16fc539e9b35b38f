#pragma once

#include "foundation/texts/Messenger.h"

class MarkerMove;

// A move that has a target was clicked. The pointer is valid only while the message is delivered.
class MarkerMoveChosenMessage final : public MessengerMessage {
public:
    explicit MarkerMoveChosenMessage(MarkerMove* move) noexcept
        : m_move(move)
    {
    }

    MarkerMove* getMove() const noexcept { return m_move; }

private:
    MarkerMove* m_move;
};

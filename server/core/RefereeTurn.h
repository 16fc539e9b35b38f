#pragma once

#include "foundation/ActionId.h"
#include "server/core/GameTurn.h"

#include <memory>
#include <optional>

class GameSession;

// The turn of a game while its phases take no request yet: the Referee of the session's game
// with the phase it was started at. Every request of the turn is dropped.
class RefereeTurn : public GameTurn {
public:
    explicit RefereeTurn(GameSession& session);
    ~RefereeTurn() override;

    Referee& referee() override { return *m_referee; }
    void start(const ActionId& action) override;
    const ActionId& currentAction() const override;

private:
    std::unique_ptr<Referee> m_referee;
    std::optional<ActionId> m_action;
};

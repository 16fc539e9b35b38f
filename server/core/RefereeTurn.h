#pragma once

#include "server/core/GameTurn.h"

#include <memory>

class GameSession;

// The turn of a game as the Referee of the session's game runs it: start enters the phase of the
// current nation, and every request of the turn goes to the phase in progress, which decides it.
class RefereeTurn : public GameTurn {
public:
    explicit RefereeTurn(GameSession& session);
    ~RefereeTurn() override;

    Referee& referee() override { return *m_referee; }
    // Also bad_turn when no nation is current.
    void start(const ActionId& action) override;
    const ActionId& currentAction() const override;

#define ZEL_DECLARE_POST(Kind, name)                                                                    \
    void name(GamePlayer* sender, const Kind##Request& request, Kind##Response& response) override;
    ZEL_TURN_REQUESTS(ZEL_DECLARE_POST)
#undef ZEL_DECLARE_POST
    // The file the sender names, as SavedGameFile resolves it for a local or a remote client; a
    // name that stands for no file is refused.
    void saveGame(GamePlayer* sender, const SaveGameRequest& request, SaveGameResponse& response) override;

private:
    std::unique_ptr<Referee> m_referee;
};

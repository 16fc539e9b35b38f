// The end of a game that its turn decides.

#include "server/core/GameMaster.h"

#include "server/core/GameTurn.h"
#include "server/rules/Referee.h"

void GameMaster::gameOver(const GameOverStats& stats)
{
    stopGame(stats);
}

// The GameMaster outlives every session and so every turn that may report to it.
GameMaster::TurnMaker GameMaster::reportingGameOver(TurnMaker makeTurn)
{
    return [this, makeTurn = std::move(makeTurn)](GameSession& session) {
        std::unique_ptr<GameTurn> turn = makeTurn(session);
        turn->referee().setGameOverListener(*this);
        return turn;
    };
}

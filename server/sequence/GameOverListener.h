#pragma once

class GameOverStats;

// Told by the turn when a team has won. The game it ends is released only once the request in
// progress has been handled, so the turn that reports may still finish its reaction.
class GameOverListener {
public:
    virtual ~GameOverListener() = default;
    virtual void gameOver(const GameOverStats& stats) = 0;
};

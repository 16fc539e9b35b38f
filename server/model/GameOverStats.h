#pragma once

#include "foundation/ids/TeamId.h"
#include "foundation/ids/VerdictId.h"

// How a finished game ended: the winning team and the verdict, both shared named constants.
class GameOverStats {
public:
    GameOverStats(const TeamId& team, const VerdictId& verdict) : m_team(&team), m_verdict(&verdict) {}

    const TeamId& team() const { return *m_team; }
    const VerdictId& verdict() const { return *m_verdict; }

private:
    const TeamId* m_team;
    const VerdictId* m_verdict;
};

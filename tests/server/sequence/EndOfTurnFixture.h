#pragma once

#include "server/model/GameOverStats.h"
#include "server/sequence/GameOverListener.h"
#include "tests/server/sequence/TurnFixture.h"
#include "tests/support/SmallBoard.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A small board for the last phases of a turn, in this order:
//   land 49 (Germany, capital, 10), 3 (Germany, 2), 14 (Germany, 5), 30 (Germany, 0),
//   62 (Japan, capital, 8), 48 (United Kingdom, capital, 8), 8 (United Kingdom, 2),
//   41 (United States, capital, 12), 77 (Soviet Union, capital, 8);
//   sea 7 borders 49, 3 and 8; sea 9 borders 3, 14 and 30; sea 15 borders 8.
// Productions are the sums of the values held, treasuries 30 each, the standard turn order
// (6, 1, 4, 2, 5), no units. Without capitals, no land is marked as one.
class EndOfTurnBoard : public SmallBoard {
public:
    explicit EndOfTurnBoard(bool capitals = true);

private:
    void capital(uint32_t id, const NationId& owner, uint32_t value);

    bool m_capitals;
};

// Keeps every outcome it is told, as "team T verdict V", and runs the test's check meanwhile.
class RecordedVerdicts : public GameOverListener {
public:
    void gameOver(const GameOverStats& stats) override
    {
        told.push_back("team " + std::to_string(stats.team().value()) + " verdict " +
                       std::to_string(stats.verdict().value()));
        if (whileTold)
            whileTold();
    }

    std::vector<std::string> told;
    std::function<void()> whileTold;
};

// The small board with the turn sequence in its start state; the game's outcomes are recorded.
class EndOfTurnTest : public TurnTest {
public:
    EndOfTurnTest();

    Territory* territory(uint32_t id) { return model.territory(TerritoryId(id)); }
    Nation* nation(const NationId& id) { return model.nation(id); }
    // A stack that has stood there since before this turn, held by the holder, made for origin.
    CombatUnit* stack(const UnitType& type, uint32_t territoryId, const NationId& holder,
                      const NationId& origin, uint32_t count = 1);
    CombatUnit* stack(const UnitType& type, uint32_t territoryId, const NationId& holder, uint32_t count = 1)
    {
        return stack(type, territoryId, holder, holder, count);
    }
    // Hands the land to the nation, moving its value between the productions.
    void occupy(uint32_t territoryId, const NationId& holder);

    RecordedVerdicts verdicts;
};

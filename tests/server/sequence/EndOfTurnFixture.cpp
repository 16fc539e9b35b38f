/*
 * Builds the board for the last phases of a turn and starts a game on it with the outcome recorder
 * attached. Tests then add stacks and hand over lands, with each nation's production kept equal to
 * the value of the lands it holds.
 */
#include "tests/server/sequence/EndOfTurnFixture.h"

#include "foundation/ids/CombatTarget.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"

#include <utility>

EndOfTurnBoard::EndOfTurnBoard(bool capitals) : m_capitals(capitals)
{
    capital(49, NationId::GERMANY, 10);
    land(3, NationId::GERMANY, 2);
    land(14, NationId::GERMANY, 5);
    land(30, NationId::GERMANY, 0);
    capital(62, NationId::JAPAN, 8);
    capital(48, NationId::UNITED_KINGDOM, 8);
    land(8, NationId::UNITED_KINGDOM, 2);
    capital(41, NationId::UNITED_STATES, 12);
    capital(77, NationId::SOVIET_UNION, 8);
    sea(7);
    sea(9);
    sea(15);
    for (auto [zone, land] : {std::pair{7u, 49u}, {7u, 3u}, {7u, 8u}, {9u, 3u}, {9u, 14u}, {9u, 30u}, {15u, 8u}})
        border(zone, land);
    countProductions();
    setTurnOrder({&NationId::SOVIET_UNION, &NationId::GERMANY, &NationId::UNITED_KINGDOM, &NationId::JAPAN,
                  &NationId::UNITED_STATES});
}

void EndOfTurnBoard::capital(uint32_t id, const NationId& owner, uint32_t value)
{
    land(id, owner, value, m_capitals);
}

EndOfTurnTest::EndOfTurnTest()
{
    model.newGame(EndOfTurnBoard());
    referee.setGameOverListener(verdicts);
}

CombatUnit* EndOfTurnTest::stack(const UnitType& type, uint32_t territoryId, const NationId& holder,
                                 const NationId& origin, uint32_t count)
{
    return model.addCombatUnit(type, origin, holder, count, 0, TerritoryId(territoryId), CombatTarget::NONE, false);
}

void EndOfTurnTest::occupy(uint32_t territoryId, const NationId& holder)
{
    Territory* land = territory(territoryId);
    // The old owner loses the value before setOwner and the new one gains it after, because
    // owner() answers for whoever holds the land at that moment. Land 8, worth 2, passing to Japan
    // takes the United Kingdom from 10 to 8 and Japan from 8 to 10.
    land->owner()->decreaseProduction(land->value());
    land->setOwner(nation(holder));
    land->owner()->increaseProduction(land->value());
}

#include "tests/server/sequence/EndOfTurnFixture.h"

#include "foundation/CombatTarget.h"
#include "server/model/Nation.h"
#include "server/model/Territory.h"

#include <map>

EndOfTurnBoard::EndOfTurnBoard(bool capitals) : m_capitals(capitals)
{
    land(49, NationId::GERMANY, 10, true);
    land(3, NationId::GERMANY, 2);
    land(14, NationId::GERMANY, 5);
    land(30, NationId::GERMANY, 0);
    land(62, NationId::JAPAN, 8, true);
    land(48, NationId::UNITED_KINGDOM, 8, true);
    land(8, NationId::UNITED_KINGDOM, 2);
    land(41, NationId::UNITED_STATES, 12, true);
    land(77, NationId::SOVIET_UNION, 8, true);
    sea(7);
    sea(9);
    sea(15);
    for (auto [zone, land] : {std::pair{7, 49}, {7, 3}, {7, 8}, {9, 3}, {9, 14}, {9, 30}, {15, 8}})
        m_borders.push_back({territoryId(zone), territoryId(land)});

    std::map<uint32_t, uint32_t> production;
    for (const TerritoryRecord& row : m_territories)
        production[row.owner->value()] += row.value;
    for (const NationId* id : {&NationId::GERMANY, &NationId::JAPAN, &NationId::NEUTRAL, &NationId::UNITED_KINGDOM,
                               &NationId::UNITED_STATES, &NationId::SOVIET_UNION})
        m_nations.push_back({id, 30, production[id->value()]});
    m_turnOrder = {&NationId::SOVIET_UNION, &NationId::GERMANY, &NationId::UNITED_KINGDOM, &NationId::JAPAN,
                   &NationId::UNITED_STATES};
}

const TerritoryId* EndOfTurnBoard::territoryId(uint32_t id)
{
    return &m_ids.emplace_back(id);
}

void EndOfTurnBoard::land(uint32_t id, const NationId& owner, uint32_t value, bool capital)
{
    m_territories.push_back(
        {territoryId(id), &TerritoryType::LAND, &owner, &owner, value, capital && m_capitals, false});
}

void EndOfTurnBoard::sea(uint32_t id)
{
    m_territories.push_back(
        {territoryId(id), &TerritoryType::SEA, &NationId::NEUTRAL, &NationId::NEUTRAL, 0, false, false});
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
    land->owner()->decreaseProduction(land->value());
    land->setOwner(nation(holder));
    land->owner()->increaseProduction(land->value());
}

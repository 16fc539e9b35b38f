/*
 * Builds the small board and loads it into a model for the rules tests, with helpers that change
 * the position between checks. The setup lays down territories, borders and productions, and the
 * fixture's constructor starts a game from it. After that, placing units and handing over
 * territories edits the model directly, without asking the referee.
 */
#include "tests/server/rules/RulesFixture.h"

#include <cctype>

std::string testCaseName(size_t index, const char* what)
{
    std::string name = std::to_string(index) + "_";
    // The name stops at 48 characters; the index in front keeps names apart when their letters
    // match. Index 3 with "top bits 5" gives "3_topbits5". The cast is needed because isalnum is
    // undefined for most negative values.
    for (const char* letter = what; *letter && name.size() < 48; ++letter)
        if (std::isalnum(static_cast<unsigned char>(*letter)))
            name += *letter;
    return name;
}

TestSetup::TestSetup()
{
    land(49, NationId::GERMANY, 10, true);
    land(3, NationId::GERMANY, 1);
    land(8, NationId::UNITED_KINGDOM, 2);
    land(48, NationId::UNITED_KINGDOM, 8, true);
    land(37, NationId::UNITED_KINGDOM, 2);
    land(114, NationId::UNITED_KINGDOM, 1);
    land(62, NationId::JAPAN, 8, true);
    land(30, NationId::JAPAN, 0);
    land(41, NationId::UNITED_STATES, 12, true);
    land(86, NationId::UNITED_STATES, 1);
    land(2, NationId::UNITED_STATES, 2);
    land(77, NationId::SOVIET_UNION, 8, true);
    land(1, NationId::NEUTRAL, 3);
    sea(7);
    sea(5, true);
    sea(20);
    sea(52);
    sea(39);
    sea(92);
    for (auto [first, second] : {std::pair{49, 3}, {3, 8}, {8, 48}, {48, 37}, {37, 114}, {7, 49}, {7, 5},
                                 {20, 52}, {39, 92}})
        border(first, second);
    // Has to follow the last land(), since it sums the values held: nation 1 starts at 10 + 1 =
    // 11.
    countProductions();
}

RulesTest::RulesTest()
{
    model.newGame(TestSetup());
}

CombatUnit* RulesTest::place(const UnitType& type, const NationId& owner, uint32_t territoryId, uint32_t count)
{
    return model.createCombatUnit(type, nation(owner), count, territory(territoryId));
}

void RulesTest::occupy(uint32_t territoryId, const NationId& owner)
{
    Territory* land = territory(territoryId);
    // The old owner must be charged before setOwner(), while owner() still names it. Handing 8 to
    // nation 1 on the starting board moves 2: nation 4 falls from 13 to 11, nation 1 rises from 11
    // to 13.
    land->owner()->decreaseProduction(land->value());
    land->setOwner(nation(owner));
    land->owner()->increaseProduction(land->value());
}

/*
 * Builds the records of the small board and starts the fixture's game from them, so a derived
 * fixture finds nations and territories ready in its own initialisers.
 */
#include "tests/server/views/ViewTestSupport.h"

#include "foundation/ids/TerritoryType.h"

namespace {

// The territory records hold pointers to these ids, which therefore have static lifetime;
// constinit makes the compiler refuse any initialisation at run time.
constinit const TerritoryId T49{49};
constinit const TerritoryId T8{8};
constinit const TerritoryId T7{7};
constinit const TerritoryId T5{5};

} // namespace

SmallSetup::SmallSetup()
{
    const NationId* nations[] = {&NationId::GERMANY,       &NationId::JAPAN,         &NationId::NEUTRAL,
                                 &NationId::UNITED_KINGDOM, &NationId::UNITED_STATES, &NationId::SOVIET_UNION};
    // Both amounts follow from the id, so no two nations share them: Germany, 1, gets 11 and 21.
    for (const NationId* nation : nations)
        m_nations.push_back({nation, 10 + nation->value(), 20 + nation->value()});
    m_territories = {
        {&T49, &TerritoryType::LAND, &NationId::GERMANY, &NationId::GERMANY, 10, true, false},
        {&T8, &TerritoryType::LAND, &NationId::UNITED_KINGDOM, &NationId::UNITED_KINGDOM, 2, false, false},
        {&T7, &TerritoryType::SEA, &NationId::NEUTRAL, &NationId::NEUTRAL, 0, false, false},
        {&T5, &TerritoryType::LAND, &NationId::NEUTRAL, &NationId::NEUTRAL, 0, false, true},
    };
    m_turnOrder = {&NationId::SOVIET_UNION, &NationId::GERMANY, &NationId::UNITED_KINGDOM, &NationId::JAPAN,
                   &NationId::UNITED_STATES};
}

ViewTest::ViewTest()
{
    model.newGame(setup);
}

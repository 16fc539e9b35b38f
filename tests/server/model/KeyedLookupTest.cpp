// The model finds its records by identifier without walking its lists: the largest saved game a
// peer may have opened reads whole, and the first record of an identifier stays the one found.

#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"
#include "server/model/BattlePlan.h"
#include "server/model/BorderGuard.h"
#include "server/model/Globe.h"
#include "server/model/SavedGame.h"
#include "tests/server/model/ModelTestSupport.h"
#include "tests/support/LargeSavedGame.h"

#include <gtest/gtest.h>

namespace {

// Territories of a generated saved game just under the 4 MiB a peer may open.
constexpr uint32_t LARGEST = 7680;
constexpr uint32_t PEER_FILE_LIMIT = 4 * 1024 * 1024;

} // namespace

TEST(KeyedLookupTest, TheLargestSavedGameAPeerMayOpenReadsWhole)
{
    const auto document = test::largeSavedGame(LARGEST);
    ASSERT_LE(document->getLimit(), PEER_FILE_LIMIT);
    GameModel model;
    ASSERT_TRUE(SavedGame::read(*XmlParser::parse(*document), model));

    EXPECT_EQ(drain(model.territories()).size(), LARGEST);
    EXPECT_EQ(model.territory(TerritoryId(LARGEST))->owner(), model.nation(test::owner(LARGEST)));
    EXPECT_TRUE(model.areAdjacent(TerritoryId(LARGEST), TerritoryId(1))) << "the ring closes";
    EXPECT_EQ(idsOf(model.adjacentTerritories(TerritoryId(LARGEST / 2))),
              (std::vector<uint32_t>{LARGEST / 2 - 1, LARGEST / 2 + 1}));
    const auto units = drain(model.combatUnits());
    ASSERT_EQ(units.size(), LARGEST);
    EXPECT_EQ(model.territoryOf(units.back())->territoryId(), TerritoryId(LARGEST));
    const auto plans = drain(model.battlePlans());
    ASSERT_EQ(plans.size(), LARGEST / 8);
    EXPECT_EQ(plans.back()->territory()->territoryId(), TerritoryId(LARGEST));
}

TEST(KeyedLookupTest, TheFirstRecordOfAnIdentifierIsTheOneFound)
{
    GameModel model;
    Nation* first = model.addNation(NationId::GERMANY, 10, 1);
    model.addNation(NationId::GERMANY, 20, 2);
    EXPECT_EQ(model.nation(NationId::GERMANY), first);
    EXPECT_THROW(model.nation(NationId::JAPAN), bad_id);

    Globe globe;
    Nation other(NationId::JAPAN, 0, 0);
    globe.addTerritory(TerritoryId(1), TerritoryType::LAND, 1, first, first, false, false, false, false);
    globe.addTerritory(TerritoryId(1), TerritoryType::LAND, 1, &other, &other, false, false, false, false);
    globe.addTerritory(TerritoryId(2), TerritoryType::LAND, 1, first, first, false, false, false, false);
    Territory* one = globe.territory(TerritoryId(1));
    EXPECT_EQ(one->owner(), first);
    EXPECT_THROW(globe.territory(TerritoryId(3)), bad_id);

    // A second record of a territory joins the borders of the first.
    std::vector<Territory*> all = drain(globe.territories());
    BorderGuard borders;
    borders.addBorder(all[0], all[2]);
    borders.addBorder(all[1], all[2]);
    EXPECT_EQ(idsOf(borders.adjacentTerritories(TerritoryId(1))), (std::vector<uint32_t>{2, 2}));
    EXPECT_EQ(drain(borders.adjacentTerritories(TerritoryId(1))).front(), all[2]);
    EXPECT_EQ(drain(borders.adjacentTerritories(TerritoryId(2))), (std::vector<Territory*>{all[0], all[0]}));
}

/*
 * Checks the request views for purchasing, research and deployment by reading short XML bodies
 * with readBody and comparing the getters with the numbers in the text. Most tests read a filled
 * list first and then an empty one, so both the order of items and a count of zero are covered.
 * Where two requests share a list layout, one string is read into both, so the expectations for
 * the pair cannot drift apart.
 */
#include "ViewTestSupport.h"
#include "client/views/StartPurchasingRequest.h"
#include "client/views/StartResearchRequest.h"
#include "client/views/StartUnitDeploymentRequest.h"
#include "client/views/StopResearchRequest.h"
#include "client/views/UpdateDeployableUnitsRequest.h"
#include "client/views/UpdateDeployedUnitsRequest.h"
#include "client/views/UpdatePurchasedRequest.h"
#include "client/views/UpdateResearchRequest.h"

#include <gtest/gtest.h>

using namespace client;

// The number inside an offered unit is its cost. The list must keep the order of the body, so type
// 1 at cost 3 stays ahead of type 6 at cost 24.
TEST(PurchaseViewsTest, StartReadsTheOfferInOrder)
{
    const auto view = readBody<StartPurchasingRequest>(
        73, "<NationId>3</NationId><uint32>30</uint32><Purchasable>"
            "<Unit><UnitType>1</UnitType><uint32>3</uint32></Unit>"
            "<Unit><UnitType>6</UnitType><uint32>24</uint32></Unit></Purchasable>");
    EXPECT_EQ(view.getNationId().value(), 3u);
    EXPECT_EQ(view.getTreasury(), 30u);
    // The count is asserted because the checks below index both units.
    ASSERT_EQ(view.getUnitCount(), 2u);
    EXPECT_EQ(view.getUnit(0).getUnitType().value(), 1u);
    EXPECT_EQ(view.getUnit(0).getCost(), 3u);
    EXPECT_EQ(view.getUnit(1).getUnitType().value(), 6u);
    EXPECT_EQ(view.getUnit(1).getCost(), 24u);

    // An offer of nothing is still valid, but its empty list element has to be there.
    EXPECT_EQ(readBody<StartPurchasingRequest>(73, "<NationId>3</NationId><uint32>30</uint32><Purchasable/>").getUnitCount(), 0u);
}

// Here the number inside a unit is how many were ordered, although the element has the same name
// as the cost in StartPurchasingRequest.
TEST(PurchaseViewsTest, UpdateReadsTheOrderAndItsTotal)
{
    // The total of 11 is sent as its own element. The units carry counts but no prices, so the
    // total could not be derived from them.
    const auto view = readBody<UpdatePurchasedRequest>(
        74, "<NationId>3</NationId><uint32>11</uint32><Purchased>"
            "<Unit><UnitType>1</UnitType><uint32>2</uint32></Unit>"
            "<Unit><UnitType>2</UnitType><uint32>1</uint32></Unit></Purchased>");
    EXPECT_EQ(view.getNationId().value(), 3u);
    EXPECT_EQ(view.getTotalCost(), 11u);
    ASSERT_EQ(view.getUnitCount(), 2u);
    EXPECT_EQ(view.getUnit(0).getUnitType().value(), 1u);
    EXPECT_EQ(view.getUnit(0).getCount(), 2u);
    EXPECT_EQ(view.getUnit(1).getUnitType().value(), 2u);
    EXPECT_EQ(view.getUnit(1).getCount(), 1u);

    // An order with nothing in it is a complete record: the total is 0 and the list is present but
    // empty.
    const auto sold = readBody<UpdatePurchasedRequest>(74, "<NationId>3</NationId><uint32>0</uint32><Purchased/>");
    EXPECT_EQ(sold.getTotalCost(), 0u);
    EXPECT_EQ(sold.getUnitCount(), 0u);
}

// StartResearchRequest and StopResearchRequest both end in the same optional list, so each row's
// tail is read into both. The ids 4 and 2 are out of numeric order on purpose of the check: a view
// that sorted them would fail.
TEST(ResearchViewsTest, TechnologyListsAbsentEmptyOrPresent)
{
    const struct {
        const char* what;
        std::string tail;
        size_t technologies;
    } cases[] = {
        {"absent", "", 0},
        {"empty", "<TechnologyList/>", 0},
        {"present", "<TechnologyList><TechnologyId>4</TechnologyId><TechnologyId>2</TechnologyId></TechnologyList>", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = readBody<StartResearchRequest>(136, "<uint32>25</uint32><uint32>5</uint32>" + c.tail);
        EXPECT_EQ(start.getTreasury(), 25u);
        EXPECT_EQ(start.getMaxAttempts(), 5u);
        // Each view has its own count asserted, since the block below indexes both lists.
        ASSERT_EQ(start.getTechnologyCount(), c.technologies);

        const auto stop = readBody<StopResearchRequest>(138, "<NationId>4</NationId>" + c.tail);
        EXPECT_EQ(stop.getNationId().value(), 4u);
        ASSERT_EQ(stop.getTechnologyCount(), c.technologies);
        if (c.technologies) {
            EXPECT_EQ(start.getTechnology(0).value(), 4u);
            EXPECT_EQ(start.getTechnology(1).value(), 2u);
            EXPECT_EQ(stop.getTechnology(0).value(), 4u);
            EXPECT_EQ(stop.getTechnology(1).value(), 2u);
        }
    }

    // The update has two numbers and no list: first the attempts, 3, then the investment cost, 15.
    const auto update = readBody<UpdateResearchRequest>(137, "<uint32>3</uint32><uint32>15</uint32>");
    EXPECT_EQ(update.getAttempts(), 3u);
    EXPECT_EQ(update.getInvestmentCost(), 15u);
}

// One body is read as two record types with different ids, so both must accept the same layout of
// type, nation and count.
TEST(DeploymentViewsTest, BothDeployableKindsReadTheUnitsStillToPlace)
{
    const std::string body = "<Deployable><Unit><UnitType>2</UnitType><NationId>4</NationId><uint32>3</uint32></Unit>"
                             "<Unit><UnitType>1</UnitType><NationId>4</NationId><uint32>5</uint32></Unit></Deployable>";
    const auto start = readBody<StartUnitDeploymentRequest>(83, body);
    const auto update = readBody<UpdateDeployableUnitsRequest>(86, body);
    ASSERT_EQ(start.getUnitCount(), 2u);
    ASSERT_EQ(update.getUnitCount(), 2u);
    // The second unit is checked on one view and the first on the other, so between them both
    // items of the body are compared.
    EXPECT_EQ(start.getUnit(1).getUnitType().value(), 1u);
    EXPECT_EQ(start.getUnit(1).getNationId().value(), 4u);
    EXPECT_EQ(start.getUnit(1).getCount(), 5u);
    EXPECT_EQ(update.getUnit(0).getUnitType().value(), 2u);
    EXPECT_EQ(update.getUnit(0).getNationId().value(), 4u);
    EXPECT_EQ(update.getUnit(0).getCount(), 3u);

    EXPECT_EQ(readBody<StartUnitDeploymentRequest>(83, "<Deployable/>").getUnitCount(), 0u);
}

// A placed unit has a combat target and a territory after the three fields of a deployable one.
TEST(DeploymentViewsTest, DeployedReadsEachPlacementWithTargetAndTerritory)
{
    // The two placements share type and nation and differ in count, target and territory, so units
    // of one kind must stay separate entries and not be added up.
    const auto view = readBody<UpdateDeployedUnitsRequest>(
        81, "<Deployed><Unit><UnitType>1</UnitType><NationId>4</NationId><uint32>2</uint32>"
            "<CombatTarget>0</CombatTarget><TerritoryId>33</TerritoryId></Unit>"
            "<Unit><UnitType>1</UnitType><NationId>4</NationId><uint32>1</uint32>"
            "<CombatTarget>7</CombatTarget><TerritoryId>34</TerritoryId></Unit></Deployed>");
    ASSERT_EQ(view.getUnitCount(), 2u);
    // The second item is checked in full, because reaching it correctly requires that all five
    // children of the first were consumed.
    const auto& second = view.getUnit(1);
    EXPECT_EQ(second.getUnitType().value(), 1u);
    EXPECT_EQ(second.getNationId().value(), 4u);
    EXPECT_EQ(second.getCount(), 1u);
    EXPECT_EQ(second.getCombatTarget().value(), 7u);
    EXPECT_EQ(second.getTerritoryId().value(), 34u);
    EXPECT_EQ(view.getUnit(0).getTerritoryId().value(), 33u);

    EXPECT_EQ(readBody<UpdateDeployedUnitsRequest>(81, "<Deployed/>").getUnitCount(), 0u);
}

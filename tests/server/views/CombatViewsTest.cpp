/*
 * Checks the views that open, update and close the combat overview, calling the bridge directly
 * with flak losses, an optional rocket report and a list of battle sites. No battle or earlier
 * call is needed, since the views are built from the arguments alone.
 */
#include "server/model/FlakReport.h"
#include "server/model/RocketAttackReport.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CombatViews : public ViewTest {
public:
    FlakReport flak;
};

TEST_F(CombatViews, TheOverviewOpensWithTheAircraftShotDownAndTheSites)
{
    flak.addFighters(2);
    flak.addBombers(1);
    // The sites are written as given: order is kept and the repeated 8 is not dropped.
    bridge.startCombat(flak, {TerritoryId(8), TerritoryId(7), TerritoryId(8)});
    // An empty list still writes its BattleSites element, and a fresh report shows two zeros.
    bridge.startCombat(FlakReport(), {});
    EXPECT_EQ(received(), (std::vector<std::string>{
                              viewDocument("<Id>144</Id><uint32>2</uint32><uint32>1</uint32><BattleSites>"
                                           "<TerritoryId>8</TerritoryId><TerritoryId>7</TerritoryId>"
                                           "<TerritoryId>8</TerritoryId></BattleSites>"),
                              viewDocument("<Id>144</Id><uint32>0</uint32><uint32>0</uint32>"
                                           "<BattleSites></BattleSites>")}));
}

TEST_F(CombatViews, ARocketAttackFollowsTheSites)
{
    RocketAttackReport rockets(nation(NationId::UNITED_KINGDOM), 4);
    // The overload with rockets appends its element behind the sites: first the nation's id, then
    // the report's number.
    bridge.startCombat(flak, rockets, {TerritoryId(49)});
    EXPECT_EQ(received(), std::vector<std::string>{viewDocument(
                              "<Id>144</Id><uint32>0</uint32><uint32>0</uint32><BattleSites><TerritoryId>49"
                              "</TerritoryId></BattleSites><RocketAttack><NationId>4</NationId><uint32>4</uint32>"
                              "</RocketAttack>")});
}

TEST_F(CombatViews, TheSitesLeftUntilNoneThenTheEnd)
{
    bridge.updateCombat({TerritoryId(7)});
    bridge.updateCombat({});
    bridge.stopCombat();
    EXPECT_EQ(received(),
              (std::vector<std::string>{
                  viewDocument("<Id>145</Id><BattleSites><TerritoryId>7</TerritoryId></BattleSites>"),
                  viewDocument("<Id>145</Id><BattleSites></BattleSites>"), viewDocument("<Id>37</Id>")}));
}

} // namespace

#include "server/model/BattlePlan.h"
#include "server/model/Territory.h"
#include "server/requests/BeginBattleRequest.h"
#include "server/requests/BeginBattleResponse.h"
#include "server/requests/GetAttackersRequest.h"
#include "server/requests/GetAttackersResponse.h"
#include "tests/TemporaryDirectory.h"
#include "tests/server/sequence/TurnFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr uint32_t RAIDED = 3; // Germany's, raided and invaded
constexpr uint32_t INVADED = 8; // the United Kingdom's, invaded only

class CombatResolution : public TurnTest {
public:
    void plan(uint32_t site, const UnitType& type, const CombatTarget& target)
    {
        model.territory(TerritoryId(site))->setAttacked(true);
        model.battlePlan(TerritoryId(site))->addInvader(type, current(), 1, 0, target);
    }
    bool begin(uint32_t site)
    {
        BeginBattleResponse response;
        referee.beginBattle(*player, BeginBattleRequest(TerritoryId(site)), response);
        return response.isAccepted();
    }
    bool attackers(uint32_t site)
    {
        GetAttackersResponse response;
        referee.getAttackers(*player, GetAttackersRequest(TerritoryId(site)), response);
        return response.isAccepted();
    }
};

TEST_F(CombatResolution, RaidsComeFirstOneBattleAtATimeAndThePhaseEndsOnlyWithoutPlans)
{
    plan(RAIDED, UnitType::BOMBER, CombatTarget::INDUSTRY);
    plan(RAIDED, UnitType::ARMOR, CombatTarget::TERRITORY);
    plan(INVADED, UnitType::INFANTRY, CombatTarget::TERRITORY);
    referee.start(ActionId::RESOLVE_COMBAT);
    bodies();

    EXPECT_FALSE(endAction().isAccepted());
    EXPECT_FALSE(begin(INVADED)) << "a land battle while a raid is planned";
    EXPECT_FALSE(begin(4294967295u)) << "an unknown site";
    EXPECT_FALSE(attackers(RAIDED)) << "no battle in progress";
    EXPECT_TRUE(begin(RAIDED));
    EXPECT_FALSE(begin(RAIDED)) << "a battle is in progress";
    EXPECT_TRUE(attackers(RAIDED));
    EXPECT_FALSE(attackers(INVADED)) << "another site than the battle's";

    TemporaryDirectory folder;
    SaveGameResponse saved = saveGame(folder.path() + "/game.zel", false);
    EXPECT_FALSE(saved.isAccepted());
    EXPECT_EQ(saved.reason(), ReasonId::BATTLE_IN_PROGRESS);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/game.zel"));
    EXPECT_FALSE(endAction().isAccepted());
    EXPECT_EQ(referee.currentAction(), ActionId::RESOLVE_COMBAT);
}

TEST_F(CombatResolution, WithoutPlansTheActionEndsAndTheReportsAreReset)
{
    model.setRocketAttackReport(current(), 4);
    referee.start(ActionId::RESOLVE_COMBAT);
    bodies();
    EXPECT_TRUE(endAction().isAccepted());
    EXPECT_FALSE(model.hasRocketAttackReport());
    EXPECT_EQ(referee.currentAction(), ActionId::NON_COMBAT_MOVEMENT);
}

} // namespace

#include "server/views/BodilessViews.h"
#include "server/views/ProgressViews.h"
#include "server/views/ViewRequestId.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

struct KindNumber {
    const char* kind;
    const ViewRequestId& id;
    uint32_t number;
};

const KindNumber KIND_NUMBERS[] = {
    {"RefreshRequest", ViewRequestId::REFRESH, 1},
    {"StopPurchasingRequest", ViewRequestId::STOP_PURCHASING, 24},
    {"UpdateTurnRequest", ViewRequestId::UPDATE_TURN, 25},
    {"CloseViewRequest", ViewRequestId::CLOSE_VIEW, 27},
    {"StopCombatMovementRequest", ViewRequestId::STOP_COMBAT_MOVEMENT, 30},
    {"StartNonCombatMovementRequest", ViewRequestId::START_NON_COMBAT_MOVEMENT, 31},
    {"StopNonCombatMovementRequest", ViewRequestId::STOP_NON_COMBAT_MOVEMENT, 32},
    {"StartGameRequest", ViewRequestId::START_GAME, 33},
    {"StopGameRequest", ViewRequestId::STOP_GAME, 34},
    {"UpdateViewRequest", ViewRequestId::UPDATE_VIEW, 35},
    {"StopCombatRequest", ViewRequestId::STOP_COMBAT, 37},
    {"RemoveUnitMoveRequest", ViewRequestId::REMOVE_UNIT_MOVE, 39},
    {"ShutdownRequest", ViewRequestId::SHUTDOWN, 42},
    {"StopLandBattleRequest", ViewRequestId::STOP_LAND_BATTLE, 47},
    {"StopSeaBattleRequest", ViewRequestId::STOP_SEA_BATTLE, 52},
    {"StopRaidBattleRequest", ViewRequestId::STOP_RAID_BATTLE, 61},
    {"AddUnitRequest", ViewRequestId::ADD_UNIT, 71},
    {"StartPurchasingRequest", ViewRequestId::START_PURCHASING, 73},
    {"UpdatePurchasedRequest", ViewRequestId::UPDATE_PURCHASED, 74},
    {"StartLandBattleRequest", ViewRequestId::START_LAND_BATTLE, 75},
    {"UpdateLandBattleAttackerRequest", ViewRequestId::UPDATE_LAND_BATTLE_ATTACKER, 76},
    {"UpdateLandBattleDefenderRequest", ViewRequestId::UPDATE_LAND_BATTLE_DEFENDER, 77},
    {"UpdateSeaBattleDefenderRequest", ViewRequestId::UPDATE_SEA_BATTLE_DEFENDER, 80},
    {"UpdateDeployedUnitsRequest", ViewRequestId::UPDATE_DEPLOYED_UNITS, 81},
    {"StartUnitDeploymentRequest", ViewRequestId::START_UNIT_DEPLOYMENT, 83},
    {"UpdateRaidBattleRequest", ViewRequestId::UPDATE_RAID_BATTLE, 85},
    {"UpdateDeployableUnitsRequest", ViewRequestId::UPDATE_DEPLOYABLE_UNITS, 86},
    {"UpdateUnitRequest", ViewRequestId::UPDATE_UNIT, 103},
    {"RemoveUnitRequest", ViewRequestId::REMOVE_UNIT, 105},
    {"StopUnitDeploymentRequest", ViewRequestId::STOP_UNIT_DEPLOYMENT, 106},
    {"UpdateNonCombatMoveRequest", ViewRequestId::UPDATE_NON_COMBAT_MOVE, 116},
    {"AddNonCombatMoveRequest", ViewRequestId::ADD_NON_COMBAT_MOVE, 117},
    {"AddCombatMoveRequest", ViewRequestId::ADD_COMBAT_MOVE, 118},
    {"StartSeaBattleRequest", ViewRequestId::START_SEA_BATTLE, 123},
    {"UpdateSeaBattleAttackerRequest", ViewRequestId::UPDATE_SEA_BATTLE_ATTACKER, 124},
    {"UpdateCombatMoveRequest", ViewRequestId::UPDATE_COMBAT_MOVE, 125},
    {"StartCombatMovementRequest", ViewRequestId::START_COMBAT_MOVEMENT, 126},
    {"UpdateCombatMovementRequest", ViewRequestId::UPDATE_COMBAT_MOVEMENT, 127},
    {"OpenViewRequest", ViewRequestId::OPEN_VIEW, 128},
    {"UpdateTerritoryRequest", ViewRequestId::UPDATE_TERRITORY, 129},
    {"UpdateLandBattleRequest", ViewRequestId::UPDATE_LAND_BATTLE, 130},
    {"UpdateSeaBattleRequest", ViewRequestId::UPDATE_SEA_BATTLE, 131},
    {"StartResearchRequest", ViewRequestId::START_RESEARCH, 136},
    {"UpdateResearchRequest", ViewRequestId::UPDATE_RESEARCH, 137},
    {"StopResearchRequest", ViewRequestId::STOP_RESEARCH, 138},
    {"NotifySummaryRequest", ViewRequestId::NOTIFY_SUMMARY, 139},
    {"UpdateNationRequest", ViewRequestId::UPDATE_NATION, 140},
    {"AddChatTextRequest", ViewRequestId::ADD_CHAT_TEXT, 142},
    {"StartRaidBattleRequest", ViewRequestId::START_RAID_BATTLE, 143},
    {"StartCombatRequest", ViewRequestId::START_COMBAT, 144},
    {"UpdateCombatRequest", ViewRequestId::UPDATE_COMBAT, 145},
};

TEST(ViewKinds, EveryKindHasItsOwnNumber)
{
    std::set<uint32_t> numbers;
    for (const KindNumber& row : KIND_NUMBERS) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(row.id.value(), row.number);
        EXPECT_TRUE(numbers.insert(row.id.value()).second) << "number shared";
    }
    EXPECT_EQ(numbers.size(), 51u);
}

struct Bodiless {
    const char* kind;
    std::unique_ptr<ViewRequest> (*make)();
    const char* id;
};

template <typename Kind>
std::unique_ptr<ViewRequest> make()
{
    return std::make_unique<Kind>();
}

const Bodiless BODILESS[] = {
    {"RefreshRequest", make<RefreshRequest>, "1"},
    {"StopPurchasingRequest", make<StopPurchasingRequest>, "24"},
    {"CloseViewRequest", make<CloseViewRequest>, "27"},
    {"StopCombatMovementRequest", make<StopCombatMovementRequest>, "30"},
    {"StartNonCombatMovementRequest", make<StartNonCombatMovementRequest>, "31"},
    {"StopNonCombatMovementRequest", make<StopNonCombatMovementRequest>, "32"},
    {"StartGameRequest", make<StartGameRequest>, "33"},
    {"StopCombatRequest", make<StopCombatRequest>, "37"},
    {"ShutdownRequest", make<ShutdownRequest>, "42"},
    {"StopUnitDeploymentRequest", make<StopUnitDeploymentRequest>, "106"},
};

TEST(ViewKinds, AKindWithoutBodyEndsAfterItsId)
{
    for (const Bodiless& row : BODILESS) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(documentOf(*row.make()), viewDocument(std::string("<Id>") + row.id + "</Id>"));
    }
}

TEST(ViewKinds, WritingLeavesTheViewAsItWas)
{
    UpdateNationRequest view(NationId::JAPAN, 7, 9);
    view.addTechnology(TechnologyId::ROCKETS);
    const std::string once = documentOf(view);
    EXPECT_EQ(documentOf(view), once);
    EXPECT_EQ(once, viewDocument("<Id>140</Id><NationId>2</NationId><uint32>7</uint32><uint32>9</uint32>"
                                 "<TechnologyList><TechnologyId>2</TechnologyId></TechnologyList>"));
}

} // namespace

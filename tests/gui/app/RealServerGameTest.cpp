// The client's core against the built Zel-Server, with a reference robot playing the other side:
// the game is made and joined through the core's own requests, the game window view is the one of
// the standard game parts, and the views are the server's.

#include "client/requests/GameRequests.h"
#include "client/requests/JoinGameRequest.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/texts/Messenger.h"
#include "gui/app/CloseGameCommand.h"
#include "gui/map/GameScreen.h"
#include "gui/app/GameWindow.h"
#include "gui/app/GameWindowView.h"
#include "gui/app/GuiInterface.h"
#include "gui/map/GameMap.h"
#include "gui/map/GameSpace.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/map/MarkerMove.h"
#include "gui/map/MarkerMoveLayer.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/map/MobilizedMarkerChosenMessage.h"
#include "gui/toolkit/Location.h"
#include "gui/tools/ToolBar.h"
#include "server/model/StandardGameData.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/RealServerGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using RealServerGameTest = test::RealServerGame;

} // namespace

// A new game joined for every nation, so that the client plays the whole first round by ending
// each phase, until the Soviet Union's turn comes again: every view of the round leaves the client
// connected, without a notice and with the view open. Closing the game brings the banner back.
TEST_F(RealServerGameTest, AFirstRoundIsShownOnTheMapAndTheBarAndClosingBringsBackTheBanner)
{
    joinNewGame(ALL);
    ASSERT_TRUE(until([&] { return window().isViewOpen(); })) << state();
    ASSERT_NE(gameMap(), nullptr);
    EXPECT_FALSE(gameMap()->getMobilizedMarkers().empty()) << "the map of the opening view";
    std::string germany;
    bool lastNation = false;
    ASSERT_TRUE(until([&] {
        if (germany.empty() && shows("Germany"))
            germany = dump();
        lastNation = lastNation || shows("U.S.A.");
        if (lastNation && shows("U.S.S.R."))
            return true;
        core.gui->requestAccepted(std::make_unique<client::EndActionRequest>());
        return false;
    })) << state();
    // Germany's turn began with its research, beside the map
    EXPECT_NE(germany.find("text=\"R&D\""), std::string::npos) << germany;
    EXPECT_NE(germany.find("gadget private:gadgetclass"), std::string::npos) << germany;
    EXPECT_TRUE(core.gui->isConnected());
    EXPECT_TRUE(window().isViewOpen());
    EXPECT_FALSE(test::hasWindow(test::GuiDriver::dump(), "Important")) << "no notice";

    // "Close", its question answered
    CloseGameCommand(true).execute(*core.gui);
    ASSERT_TRUE(until([&] { return !window().isViewOpen(); }));
    EXPECT_EQ(dump(), banner);
}

namespace {

// A territory where the Soviet Union has infantry at the start, and a land territory beside
// it owned by Germany.
struct SovietFront {
    TerritoryId infantry;
    TerritoryId neighbour;
};

SovietFront sovietFront()
{
    const StandardGameData data;
    const auto isLandOf = [&](const TerritoryId& territory, const NationId& owner) {
        for (uint32_t i = 0; i < data.territoryCount(); ++i) {
            const TerritoryRecord& record = *data.territoryRecord(i);
            if (*record.territory == territory)
                return *record.type == TerritoryType::LAND && *record.owner == owner;
        }
        return false;
    };
    for (uint32_t u = 0; u < data.unitCount(); ++u) {
        const UnitRecord& unit = *data.unitRecord(u);
        if (*unit.nation != NationId::SOVIET_UNION || *unit.unitType != UnitType::INFANTRY)
            continue;
        for (uint32_t b = 0; b < data.borderCount(); ++b) {
            const BorderRecord& border = *data.borderRecord(b);
            const TerritoryId* other = *border.first == *unit.territory ? border.second
                : *border.second == *unit.territory                    ? border.first
                                                                       : nullptr;
            if (other && isLandOf(*other, NationId::GERMANY))
                return {*unit.territory, *other};
        }
    }
    return {};
}

} // namespace

// The client plays the allies. In the Soviet Union's first combat movement a click on its
// infantry, one on a German territory beside it and "End" make the move through the server: the
// requests carry the ids of the server's views, and the move's line and the move tool come from
// the views that answer them.
TEST_F(RealServerGameTest, ASovietInfantryMovesInTheFirstCombatMovement)
{
    const SovietFront front = sovietFront();
    ASSERT_NE(front.neighbour, TerritoryId());
    joinNewGame(ALLIES);
    // research and purchase end with nothing spent
    ASSERT_TRUE(until([&] { return window().isViewOpen() && shows("U.S.S.R.") && shows("R&D"); })) << state();
    ASSERT_TRUE(endActionsUntil([&] {
        return shows("Combat Movement") && window().getView()->getMoveController() != nullptr;
    })) << state();
    GameMap& map = *gameMap();
    MobilizedMarker* infantry = nullptr;
    for (const auto& marker : map.getMobilizedMarkers())
        if (marker->getUnitType() == UnitType::INFANTRY && marker->getGameSpace()
            && marker->getGameSpace()->getTerritoryId() == front.infantry)
            infantry = marker.get();
    ASSERT_NE(infantry, nullptr) << "the opening view's infantry in " << front.infantry.value();
    const std::string unit = std::to_string(infantry->getUnitId().value());
    server.echoedRequests();

    Messenger::instance().post(&map, MobilizedMarkerChosenMessage(infantry));
    ASSERT_TRUE(until([&] { return !map.getMoveLayer().getMoves().empty(); })) << "the line of the begun move";
    const Location at(40, 30);
    Messenger::instance().post(&map, GameSpaceChosenMessage(&map.getGameSpace(front.neighbour), &at));
    ASSERT_TRUE(until([&] { return shows("End"); })) << "the move tool: " << dump();
    press("End");
    ASSERT_TRUE(until([&] { return !shows("End"); }));

    const std::vector<std::string> requests = server.echoedRequests();
    ASSERT_EQ(requests.size(), 4u) << ::testing::PrintToString(requests);
    EXPECT_EQ(requests[0], "50 <UnitId>" + unit + "</UnitId>");
    EXPECT_EQ(requests[1], "1 <UnitId>" + unit + "</UnitId>");
    const std::string move = std::to_string(map.getMoveLayer().getMoves().front()->getUnitMoveId().value());
    EXPECT_EQ(requests[2], "51 <UnitMoveId>" + move + "</UnitMoveId><TerritoryId>"
                               + std::to_string(front.neighbour.value()) + "</TerritoryId>");
    EXPECT_EQ(requests[3], "3 <UnitMoveId>" + move + "</UnitMoveId>");
}

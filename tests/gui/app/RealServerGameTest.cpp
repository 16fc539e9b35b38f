// The client's core against the built Zel-Server, with a reference robot playing the other side:
// the game is made and joined through the core's own requests, the game window view is the one of
// the standard game parts, and the views are the server's.

#include "client/requests/GameRequests.h"
#include "client/requests/JoinGameRequest.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/texts/Messenger.h"
#include "gui/app/CloseGameCommand.h"
#include "gui/app/GameScreen.h"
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
#include "platform/Dos.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display/RawEvent.h"
#include "platform/ui/intuition/DisplayService.h"
#include "platform/ui/testing/WindowDump.h"
#include "server/model/StandardGameData.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"
#include "tests/support/DumpSearch.h"
#include "tests/support/GuiCore.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// The nations of the two sides: the Soviet Union moves first.
const std::vector<NationId> ALLIES{NationId::UNITED_KINGDOM, NationId::UNITED_STATES, NationId::SOVIET_UNION};
const std::vector<NationId> ALL{NationId::GERMANY, NationId::JAPAN, NationId::UNITED_KINGDOM, NationId::UNITED_STATES,
                                NationId::SOVIET_UNION};

std::string program(const std::string& name) { return platform::programDirectory() + "/" + name; }

// A request the server echoed, as "number body"; empty for any other line.
std::string echoedRequest(const std::string& line)
{
    static const std::regex REQUEST("<Zel><Type>GameMasterRequest</Type><Id>([0-9]+)</Id>(.*)</Zel>");
    std::smatch match;
    if (!std::regex_search(line, match, REQUEST))
        return {};
    return match[2].length() == 0 ? match[1].str() : match[1].str() + " " + match[2].str();
}

class RealServerGameTest : public ::testing::Test {
protected:
    RealServerGameTest()
    {
        ::setenv("ZEL_DICE_SEED", "2026", 1);
        ::setenv("ZEL_TCP_PORT", "0", 1);
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    }
    ~RealServerGameTest() override
    {
        // the client leaves first, then the programs are stopped by their pids
        core.gui.reset();
        robot.reset();
        server.reset();
        ::unsetenv("ZEL_DICE_SEED");
        ::unsetenv("ZEL_TCP_PORT");
        ::unsetenv("XDG_DATA_HOME");
    }

    // The server in the core's port directory, echoing every request it gets on its output; the
    // core connected to it as a single-player client, in a new game joined for the nations; a
    // reference robot joins the other side, when there is one.
    void joinNewGame(const std::vector<NationId>& nations)
    {
        server = std::make_unique<test::ProgramRun>(program("Zel-Server"), std::vector<std::string>{},
                                                    logs.path() + "/server.txt");
        ASSERT_NE(server->firstErrorLine().value_or("").find("TCP port"), std::string::npos) << server->errors();
        test::ProgramRun echo(program("zel-rexx"), {"DIZOVEROR", "STARTLOG SERVER"}, logs.path() + "/rexx.txt");
        ASSERT_EQ(echo.wait(), 0) << echo.errors();
        GuiInterface& gui = core.start({program("Zel-Server"), "Zel-Lua", "Zel-Server"});
        gui.setUpMode(GuiInterface::SINGLE_PLAYER);
        ASSERT_TRUE(gui.isConnected());
        settle();
        banner = dump();
        ASSERT_TRUE(gui.requestAccepted(std::make_unique<client::NewGameRequest>()));
        ASSERT_TRUE(window().joinGame(nations));
        if (nations.size() == ALL.size())
            return;
        robot = std::make_unique<test::ProgramRun>(program("Zel-Lua"),
                                                   std::vector<std::string>{program("Scripts/Reference.lua")},
                                                   logs.path() + "/robot.txt");
    }

    // What the client, the robot and the server show, for a failure.
    std::string state() const
    {
        return "view open: " + std::to_string(window().isViewOpen()) + "\nrobot: " + (robot ? robot->errors() : "")
            + "\nserver: " + server->errors() + "\n" + dump();
    }
    GameWindow& window() const { return dynamic_cast<GameWindow&>(*core.gui->getGameWindowPart()); }
    GameMap* gameMap() const { return window().getGameMap(); }
    void settle()
    {
        for (int pass = 0; pass < 50; ++pass)
            ui::serviceDisplay();
    }
    std::string dump() const { return ui::testing::dumpWindows(core.gui->getGameScreen()->getScreen()); }
    bool shows(const std::string& text) const { return dump().find(" text=\"" + text + "\"") != std::string::npos; }
    // Serves the client's wait until the condition holds; false when the client ended first or
    // twenty seconds went by.
    bool until(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!core.process.isDone() && std::chrono::steady_clock::now() < end) {
            settle();
            if (condition())
                return true;
            core.process.wait();
        }
        return false;
    }
    // The requests the server echoed since the last call, as "number body".
    std::vector<std::string> echoedRequests()
    {
        std::vector<std::string> requests;
        while (auto line = server->nextLine(std::chrono::milliseconds(300)))
            if (std::string request = echoedRequest(*line); !request.empty())
                requests.push_back(std::move(request));
        return requests;
    }
    void press(const std::string& text)
    {
        const auto box = test::findInDump(dump(), "", text);
        ASSERT_TRUE(box) << text << " is not shown: " << dump();
        auto* backend = dynamic_cast<display::HeadlessBackend*>(display::displayBackend());
        const int x = box->left + box->width / 2;
        const int y = box->top + box->height / 2;
        backend->inject({display::RawEvent::Kind::Move, x, y});
        backend->inject({display::RawEvent::Kind::ButtonDown, x, y, 1});
        backend->inject({display::RawEvent::Kind::ButtonUp, x, y, 1});
        settle();
        window().handleInput();
    }

    Watchdog watchdog{60};
    TemporaryDirectory data;
    TemporaryDirectory logs;
    std::unique_ptr<test::ProgramRun> server;
    std::unique_ptr<test::ProgramRun> robot;
    test::GuiCore core;
    std::string banner;
};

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
    ASSERT_TRUE(until([&] {
        if (shows("Combat Movement"))
            return window().getView()->getMoveController() != nullptr;
        core.gui->requestAccepted(std::make_unique<client::EndActionRequest>());
        return false;
    })) << state();
    GameMap& map = *gameMap();
    MobilizedMarker* infantry = nullptr;
    for (const auto& marker : map.getMobilizedMarkers())
        if (marker->getUnitType() == UnitType::INFANTRY && marker->getGameSpace()
            && marker->getGameSpace()->getTerritoryId() == front.infantry)
            infantry = marker.get();
    ASSERT_NE(infantry, nullptr) << "the opening view's infantry in " << front.infantry.value();
    const std::string unit = std::to_string(infantry->getUnitId().value());
    echoedRequests();

    Messenger::instance().post(&map, MobilizedMarkerChosenMessage(infantry));
    ASSERT_TRUE(until([&] { return !map.getMoveLayer().getMoves().empty(); })) << "the line of the begun move";
    const Location at(40, 30);
    Messenger::instance().post(&map, GameSpaceChosenMessage(&map.getGameSpace(front.neighbour), &at));
    ASSERT_TRUE(until([&] { return shows("End"); })) << "the move tool: " << dump();
    press("End");
    ASSERT_TRUE(until([&] { return !shows("End"); }));

    const std::vector<std::string> requests = echoedRequests();
    ASSERT_EQ(requests.size(), 4u) << ::testing::PrintToString(requests);
    EXPECT_EQ(requests[0], "50 <UnitId>" + unit + "</UnitId>");
    EXPECT_EQ(requests[1], "1 <UnitId>" + unit + "</UnitId>");
    const std::string move = std::to_string(map.getMoveLayer().getMoves().front()->getUnitMoveId().value());
    EXPECT_EQ(requests[2], "51 <UnitMoveId>" + move + "</UnitMoveId><TerritoryId>"
                               + std::to_string(front.neighbour.value()) + "</TerritoryId>");
    EXPECT_EQ(requests[3], "3 <UnitMoveId>" + move + "</UnitMoveId>");
}

#pragma once

// For the tests of the move control: the tool bar's screen with a map of a few stacks beside it,
// a scripted server that answers each request with the next of its answers (views first, when
// an answer has some) and notes every request it gets, and the map's and the bar's messages
// posted as their clicks post them.

#include "ToolBarScreen.h"

#include "client/views/OpenViewRequest.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"
#include "foundation/texts/Messenger.h"
#include "gui/app/GuiMapServices.h"
#include "gui/app/ToolBarController.h"
#include "gui/map/GameMap.h"
#include "gui/map/GameSpaceChosenMessage.h"
#include "gui/map/MarkerMove.h"
#include "gui/map/MarkerMoveChosenMessage.h"
#include "gui/map/MarkerMoveLayer.h"
#include "gui/map/MoveSizeHandle.h"
#include "gui/map/MobilizedMarkerChosenMessage.h"
#include "gui/toolkit/Location.h"
#include "gui/tools/MarkerMoveController.h"
#include "gui/tools/MoveTypeTool.h"
#include "tests/TemporaryDirectory.h"
#include "tests/client/views/ViewTestSupport.h"
#include "tests/gui/tools/ToolBarMoveViews.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace test {

// One answer of the scripted server: the views it sends first, then the response.
struct Answer {
    std::string response;
    std::vector<std::string> viewsBefore = {};
};

inline Answer answer(uint32_t responseId, bool accepted, const std::string& body = "")
{
    return {documents::response(responseId, accepted, body)};
}

// The answer to a GetMoveableStateRequest: the stack's own flag and the carried stacks that may
// move, each one infantry of Germany.
inline Answer moveable(bool accepted, bool stackMayMove, const std::vector<uint32_t>& cargo = {})
{
    std::string list;
    for (const uint32_t unit : cargo)
        list += "<CargoUnit><UnitId>" + std::to_string(unit)
            + "</UnitId><UnitType>1</UnitType><NationId>1</NationId><uint32>1</uint32></CargoUnit>";
    return answer(59, accepted,
        std::string("<boolean>") + (stackMayMove ? "1" : "0") + "</boolean><boolean>0</boolean>"
            + (list.empty() ? "" : "<CargoUnitList>" + list + "</CargoUnitList>"));
}

inline Answer begun(bool accepted, uint32_t move)
{
    return answer(1, accepted, "<UnitMoveId>" + std::to_string(move) + "</UnitMoveId>");
}

// A request document as "number body".
inline std::string requestOf(const std::string& document)
{
    const std::string open = "<Id>";
    const size_t id = document.find(open);
    const size_t idEnd = document.find("</Id>", id);
    const size_t end = document.rfind("</Zel>");
    if (id == std::string::npos || idEnd == std::string::npos || end == std::string::npos || end < idEnd)
        return document;
    const std::string number = document.substr(id + open.size(), idEnd - id - open.size());
    const std::string body = document.substr(idEnd + 5, end - idEnd - 5);
    return body.empty() ? number : number + " " + body;
}

// The server's run: the handshake, then each request noted in the record (one line each) and
// answered with the next answer, or refused once they are used up, until the client's disconnect.
inline int serveAnswers(PortServer& port, const std::vector<Answer>& answers, const std::string& record)
{
    platform::PortPacket packet;
    if (!port.acceptClient() || !port.next(packet) || port.document() != documents::CONNECT_REQUEST
        || !port.reply(packet, 1) || port.sendData(documents::connectResponse(3)) != 1)
        return 1;
    size_t next = 0;
    for (;;) {
        if (!port.next(packet))
            return 2;
        if (packet.command == platform::PORT_DISCONNECT)
            return port.reply(packet, 1) ? 0 : 3;
        {
            std::ofstream(record, std::ios::app) << requestOf(port.document()) << '\n';
        }
        if (!port.reply(packet, 1))
            return 4;
        const Answer refused = answer(0, false);
        const Answer& given = next < answers.size() ? answers[next] : refused;
        ++next;
        for (const std::string& view : given.viewsBefore)
            if (port.sendData(view) < 0)
                return 5;
        if (port.sendData(given.response) < 0)
            return 6;
    }
}

// The stacks of the map: their ids tell their kinds apart.
enum Stack : uint32_t {
    U = 600, // infantry, the stack the moves start from
    V = 601, // infantry
    ARMOUR = 602,
    AA_GUN = 603,
    COMPLEX = 604,
    NEW_COMPLEX = 605,
    FIGHTER = 606,
    BOMBER = 607,
    TRANSPORT = 610,
    CARRIER = 611,
    BATTLESHIP = 612,
    SUBMARINE = 613,
};

// Territories of the map: land of Germany (where the land stacks stand) and of the U.K., and a
// sea zone.
constexpr uint32_t GERMANY_LAND = 3;
constexpr uint32_t UK_LAND = 8;
constexpr uint32_t SEA = 61;

// The body of the opening view of the map.
inline std::string moveControlViewBody()
{
    const auto territory = [](uint32_t id, uint32_t type, uint32_t owner) {
        return "<Territory>" + tag("TerritoryId", id) + tag("TerritoryType", type) + tag("NationId", owner)
            + tag("uint32", 0) + tag("boolean", 0) + tag("boolean", 0) + "</Territory>";
    };
    const auto unit = [](uint32_t territory, uint32_t id, uint32_t type) {
        return "<Unit>" + tag("TerritoryId", territory) + tag("UnitId", id) + tag("UnitType", type) + tag("NationId", 1)
            + tag("uint32", 1) + tag("uint32", 1) + tag("CombatTarget", 1) + "</Unit>";
    };
    const std::string units = unit(GERMANY_LAND, U, 1) + unit(GERMANY_LAND, V, 1) + unit(GERMANY_LAND, ARMOUR, 2)
        + unit(GERMANY_LAND, AA_GUN, 5) + unit(GERMANY_LAND, COMPLEX, 3) + unit(GERMANY_LAND, NEW_COMPLEX, 4)
        + unit(GERMANY_LAND, FIGHTER, 6) + unit(GERMANY_LAND, BOMBER, 7) + unit(SEA, TRANSPORT, 10)
        + unit(SEA, CARRIER, 11) + unit(SEA, BATTLESHIP, 8) + unit(SEA, SUBMARINE, 9);
    return "<UnitList>" + units + "</UnitList><TerritoryList>" + territory(GERMANY_LAND, 1, 1) + territory(UK_LAND, 1, 4)
        + territory(SEA, 2, 3) + "</TerritoryList>";
}

inline client::OpenViewRequest moveControlView()
{
    return readBody<client::OpenViewRequest>(128, moveControlViewBody());
}

// Its parts are open to the tables of cases.
class MoveControlScreen : public ToolBarScreen {
public:
    using ToolBarScreen::bar;
    using ToolBarScreen::core;
    using ToolBarScreen::dump;
    using ToolBarScreen::settle;

    ~MoveControlScreen() override
    {
        controller.reset();
        moves.clear();
        gameMap.reset();
    }

    void serveAnswers(std::vector<Answer> answers)
    {
        server = std::make_unique<ServerScript>("Zel-Server",
            [answers = std::move(answers), path = recordPath()](PortServer& port) {
                return test::serveAnswers(port, answers, path);
            });
        ASSERT_TRUE(server->claimed());
    }
    // The core connected to the server, the bar with End Action, and the map; no controller yet.
    GuiInterface& open()
    {
        GuiInterface& gui = start();
        endAction = std::make_unique<ToolBarController>(gui);
        bar->setEndActionListener(endAction.get());
        services = std::make_unique<GuiMapServices>(gui);
        gameMap = makeGameMap(*services, moveControlView());
        return gui;
    }
    // All that, with the controller waiting for a move.
    void openWithController()
    {
        GuiInterface& gui = open();
        controller = std::make_unique<MarkerMoveController>(gui, *gameMap, *bar);
    }
    // The controller and the map go, then the connection and the core: the server's code.
    int finish()
    {
        controller.reset();
        moves.clear();
        gameMap.reset();
        return serverResult();
    }

    // The requests the server got so far, as "number body".
    std::vector<std::string> requests() const
    {
        std::vector<std::string> lines;
        std::ifstream in(recordPath());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Those got since the last call.
    std::vector<std::string> newRequests()
    {
        std::vector<std::string> all = requests();
        std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(m_seen, all.size())), all.end());
        m_seen = all.size();
        return fresh;
    }

    void clickMarker(uint32_t unit)
    {
        const MobilizedMarkerChosenMessage message(&gameMap->findMarker(UnitId(unit)));
        Messenger::instance().post(gameMap.get(), message);
    }
    void clickSpace(uint32_t territory, Location at = Location(40, 30))
    {
        const GameSpaceChosenMessage message(&gameMap->getGameSpace(TerritoryId(territory)), &at);
        Messenger::instance().post(gameMap.get(), message);
    }
    // A move of the map's kind, with a target (the stack V) or without.
    MarkerMove& madeMove(uint32_t id, bool withTarget)
    {
        auto move = std::make_unique<MarkerMove>(*services, *gameMap, UnitMoveId(id));
        if (withTarget) {
            move->addStep(gameMap->getGameSpace(TerritoryId(GERMANY_LAND)));
            move->setTargetUnit(gameMap->findMarker(UnitId(V)));
        }
        moves.push_back(std::move(move));
        return *moves.back();
    }
    void clickMove(MarkerMove& move)
    {
        const MarkerMoveChosenMessage message(&move);
        Messenger::instance().post(gameMap.get(), message);
    }
    template <typename Message, typename... Fields>
    void postUnderBar(Fields... fields)
    {
        const Message message(fields...);
        Messenger::instance().post(bar.get(), message);
    }
    template <typename Message, typename... Fields>
    void postUnderMap(Fields... fields)
    {
        const Message message(fields...);
        Messenger::instance().post(gameMap.get(), message);
    }

    // A press of the button showing the text, as the user makes it.
    void press(const std::string& text)
    {
        const auto box = boxOfText(text);
        ASSERT_TRUE(box) << text << " is not shown: " << dump();
        click(*box);
    }
    bool shows(const std::string& text) const { return boxOfText(text).has_value(); }

    const Cursor* cursor() const { return gameMap->getCursor(); }
    const Cursor* cursorNumber(int number) const { return core.gui->getCursor(number); }
    bool showsMoveTypeTool() const { return dynamic_cast<MoveTypeTool*>(bar->getTool().get()) != nullptr; }
    bool hasHandle() const { return gameMap->getMoveLayer().getHandle() != nullptr; }

    std::unique_ptr<ToolBarController> endAction;
    std::unique_ptr<GuiMapServices> services;
    std::shared_ptr<GameMap> gameMap;
    std::vector<std::unique_ptr<MarkerMove>> moves;
    std::unique_ptr<MarkerMoveController> controller;

private:
    std::string recordPath() const { return m_record.path() + "/requests"; }

    TemporaryDirectory m_record;
    size_t m_seen = 0;
};

} // namespace test

/*
 * Runs the robot's port against a scripted server that answers from the standard game, and
 * compares what the robot reads with the expected prices and the game model. A query goes from
 * ask() through ClientPort to answerQueries, which parses it and sends back a document that the
 * port turns into a typed response. The tests on the fixture end by dropping the port, since the
 * disconnect is what lets the server script return 0. The last test uses no port: it hands
 * documents from the server's writers straight to the robot's readers.
 */
#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "platform/PortPacket.h"
#include "robot/link/ClientPort.h"
#include "robot/link/GetGameMapResponse.h"
#include "robot/link/GetMoveableUnitsResponse.h"
#include "robot/link/GetUnitCostResponse.h"
#include "robot/link/RobotRequests.h"
#include "robot/script/NationNameTable.h"
#include "robot/script/TerritoryNameTable.h"
#include "robot/script/UnitTypeNameTable.h"
#include "robot/system/SystemProcess.h"
#include "server/model/GameModel.h"
#include "server/model/StandardGameData.h"
#include "server/model/Territory.h"
#include "server/model/Nation.h"
#include "server/requests/GetGameMapResponse.h"
#include "server/requests/GetMoveableUnitsResponse.h"
#include "server/requests/GetUnitCostRequest.h"
#include "server/requests/GetUnitCostResponse.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/Watchdog.h"
#include "tests/robot/link/RecordingHost.h"
#include "tests/robot/link/ResponseDocument.h"
#include "tests/server/rules/RecordingGuiBridge.h"
#include "tests/support/PrivatePortDirectory.h"
#include "tests/support/ServerScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

// The server script and the robot's port are both given this name, which is how they meet.
const std::string PORT = "Zel-Server";
// The server's answer to the map query for the standard setup, as its own tests record it.
const std::string STANDARD_MAP = ZEL_FIXTURES_DIR "/standard-game-map.xml";

std::string fileText(const std::string& path)
{
    // Binary mode keeps the bytes as recorded. A file that cannot be opened raises no error here
    // and gives an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The document the server writes for one of its responses.
std::string serverDocument(const XmlWritable& response)
{
    // The same envelope as test::responseText: the Type comes first, and the response adds its own
    // Id and fields after it, in the order in which ResponseDocument reads them.
    XmlWriter writer("Zel");
    writer.write("Type", "GameMasterResponse");
    writer.write(response);
    return test::textOf(*XmlFormatter::format(*writer.getRoot()));
}

// The standard game as a new game starts, with Germany to play.
struct StandardGame {
    StandardGame()
    {
        // Runs after the members are built, so the referee is constructed on the model before the
        // setup is put into it.
        model.newGame(StandardGameData());
        model.setCurrentNation(NationId::GERMANY);
    }

    // The referee's initializer uses the three members above it, and members are built in order of
    // declaration, so it has to stay last.
    GameModel model;
    Dice dice{5489u};
    RecordingGuiBridge bridge;
    SequencedReferee referee{dice, model, bridge};
};

// The server's side: answers every unit cost query with the rules of the standard game and the
// map query with the recorded map, until the robot disconnects.
int answerQueries(test::PortServer& server)
{
    // Each way out has its own number, so a failed check of result() tells where the script
    // stopped: 100 no client, 101 disconnect not answered, 102 unknown query, 103 answer not
    // delivered, 104 messages ended without a disconnect.
    if (!server.acceptClient())
        return 100;
    StandardGame game;
    for (platform::PortPacket message; server.next(message);) {
        // Decided by the command alone, before the document is parsed as a query.
        if (message.command == platform::PORT_DISCONNECT)
            return server.reply(message, 1) ? 0 : 101;
        const auto root = XmlParser::parse(*test::bufferOf(server.document()));
        XmlReader reader(*root);
        reader.enter("Zel");
        std::string type;
        uint32_t id = 0;
        reader.read("Type", type);
        reader.read("Id", id);
        std::string answer;
        // Requests and responses are numbered apart: this query is 57 and its answer 58, and the
        // map query is 72 although no response the robot knows has that number.
        if (id == 57) {
            // The unqualified names are the server's classes; the robot's classes of the same
            // names are in namespace robot.
            GetUnitCostRequest request;
            // The reader already stands behind Type and Id, so what is left belongs to the
            // request.
            reader.read(request);
            GetUnitCostResponse response;
            response.setCost(game.referee.unitCost(request.getUnitType()));
            response.setAccepted();
            answer = serverDocument(response);
        } else if (id == 72) {
            answer = fileText(STANDARD_MAP);
        } else {
            return 102;
        }
        // The message is acknowledged before the document follows, and a failed reply keeps the
        // document from being sent at all.
        if (!server.reply(message, 1) || server.sendData(answer) != 1)
            return 103;
    }
    return 104;
}

// Members are built in order of declaration, so the private directory and the server are there
// before the port is opened. They are destroyed in reverse, so a test that stops at a failed
// ASSERT still drops its port before the server object goes.
class StandardSetupTest : public ::testing::Test {
protected:
    StandardSetupTest()
        : m_server(PORT, answerQueries)
    {
    }

    // Sends one request and returns the answer as the kind expected. No answer, another kind and a
    // refusal all come back as null, so callers test the pointer before using it.
    template <typename Response>
    std::unique_ptr<Response> ask(std::unique_ptr<client::GameMasterRequest> request)
    {
        auto answer = m_port->doRequest(std::move(request));
        // A dynamic_cast of null is null, and the || then stops, so isAccepted() is not called
        // without an object.
        if (!dynamic_cast<Response*>(answer.get()) || !answer->isAccepted())
            return nullptr;
        // Ownership is released only after the kind has been checked; on the null path above,
        // answer still owns the object and frees it.
        return std::unique_ptr<Response>(static_cast<Response*>(answer.release()));
    }

    Watchdog m_watchdog;
    test::PrivatePortDirectory m_directory;
    robot::SystemProcess m_process;
    test::RecordingHost m_host;
    test::ServerScript m_server;
    std::unique_ptr<robot::ClientPort> m_port = std::make_unique<robot::ClientPort>(&m_host, PORT, m_process);
};

// What a script is offered to buy, by its codes; the complexes of the setup are not for sale.
TEST_F(StandardSetupTest, UnitCostsAreThePurchaseOffer)
{
    // IC is asked for like the rest: it has to come back accepted with cost 0, because a refusal
    // would make ask() return null.
    const std::pair<const char*, uint32_t> offer[] = {
        {"INF", 3}, {"ARM", 5}, {"FTR", 12}, {"BMB", 15}, {"AA", 5}, {"BB", 24},
        {"AC", 18}, {"TRN", 8}, {"SUB", 8}, {"IC", 0}, {"NIC", 15},
    };
    // The queries share one connection. INF, for example, becomes unit type 1, goes out as request
    // 57 and returns as response 58 with cost 3.
    for (const auto& [code, cost] : offer) {
        SCOPED_TRACE(code);
        const auto answer = ask<robot::GetUnitCostResponse>(
            std::make_unique<robot::GetUnitCostRequest>(robot::UnitTypeNameTable::instance().toId(code)));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->getCost(), cost);
    }
    // Dropping the port sends the disconnect that ends the server's loop; without it the script
    // could not reach its return of 0.
    m_port.reset();
    EXPECT_EQ(m_server.result(), 0);
}

TEST_F(StandardSetupTest, TheWholeMapIsTheStandardBoard)
{
    const auto map = ask<robot::GetGameMapResponse>(std::make_unique<robot::GetGameMapRequest>());
    ASSERT_TRUE(map);
    // The server answered from the recorded file, so this freshly made game is an independent
    // source to compare with, and a difference between recording and model shows up below.
    const StandardGame game;
    ASSERT_EQ(map->getTerritoryCount(), 128u); // all but the two sea zones without borders
    size_t borders = 0, stacks = 0, cargo = 0;
    // Holds directed pairs: a border between 10 and 11 is expected as both (10, 11) and (11, 10).
    std::set<std::pair<uint32_t, uint32_t>> neighbours;
    for (size_t i = 0; i < map->getTerritoryCount(); ++i) {
        const auto& read = map->getTerritory(i);
        SCOPED_TRACE(read.getTerritoryId().value());
        // The returned names are dropped on purpose: toName throws std::invalid_argument for a
        // number without a code, and that exception fails the test. The nation and unit type
        // lookups below work the same way.
        robot::TerritoryNameTable::instance().toName(read.getTerritoryId()); // every territory has a code
        robot::NationNameTable::instance().toName(read.getNationId());
        const Territory* territory = game.model.territory(read.getTerritoryId());
        ASSERT_NE(territory, nullptr);
        EXPECT_EQ(read.getTerritoryType(), territory->territoryType());
        EXPECT_EQ(read.getNationId(), territory->owner()->nationId());
        EXPECT_EQ(read.getValue(), territory->value());
        for (size_t n = 0; n < read.getNeighborCount(); ++n)
            neighbours.emplace(read.getTerritoryId().value(), read.getNeighbor(n).value());
        borders += read.getNeighborCount();
        // Counts the stacks that stand in the territory itself; stacks carried by them are not
        // included and are added up as cargo.
        stacks += read.getUnitCount();
        for (size_t u = 0; u < read.getUnitCount(); ++u) {
            robot::UnitTypeNameTable::instance().toName(read.getUnit(u).getUnitType());
            cargo += read.getUnit(u).getCargoCount();
        }
    }
    EXPECT_EQ(borders, 2 * 307u); // each border seen from both of its sides
    // The total alone would still be right if one border were listed twice from one side and not
    // at all from the other, so each pair is also looked up reversed.
    for (const auto& [from, to] : neighbours)
        EXPECT_TRUE(neighbours.contains({to, from})) << from << " to " << to;
    EXPECT_EQ(stacks, 116u);
    EXPECT_EQ(cargo, 2u);
    m_port.reset();
    EXPECT_EQ(m_server.result(), 0);
}

// The server's writers of the movable-units and map answers, read by the robot's readers.
TEST(ServerAnswersTest, WrittenByTheServerReadByTheRobot)
{
    test::ResponseDocument document;
    ::GetMoveableUnitsResponse movable;
    // Size 3 and range 2 differ, so a writer and a reader that disagree on their order are caught.
    // The cargo unit goes into a list of its own, which is why both counts below are 1.
    movable.addUnit(UnitId{40}, UnitType::ARMOR, 3, 2, TerritoryId{49});
    movable.addCargoUnit(UnitId{41}, UnitType::INFANTRY, 1, 0, TerritoryId{10});
    movable.setAccepted();
    const auto units = document.readAs<robot::GetMoveableUnitsResponse>(serverDocument(movable));
    ASSERT_TRUE(units);
    // An ASSERT, because the lines after it index into the list; the counts further down guard
    // their lists in the same way.
    ASSERT_EQ(units->getUnitCount(), 1u);
    EXPECT_EQ(units->getUnit(0).getUnitId(), UnitId{40});
    EXPECT_EQ(units->getUnit(0).getUnitType(), UnitType::ARMOR);
    EXPECT_EQ(units->getUnit(0).getSize(), 3u);
    EXPECT_EQ(units->getUnit(0).getRange(), 2u);
    EXPECT_EQ(units->getUnit(0).getTerritoryId(), TerritoryId{49});
    ASSERT_EQ(units->getCargoUnitCount(), 1u);
    EXPECT_EQ(units->getCargoUnit(0).getUnitId(), UnitId{41});
    EXPECT_EQ(units->getCargoUnit(0).getTerritoryId(), TerritoryId{10});

    ::GetGameMapResponse map;
    auto& sea = map.addTerritory(TerritoryId{10}, TerritoryType::SEA, NationId::NEUTRAL, 0);
    sea.addNeighbor(TerritoryId{11});
    // addUnit returns the new stack, so the cargo is hung on the transport: unit 51 inside unit 50
    // inside zone 10.
    sea.addUnit(UnitId{50}, UnitType::TRANSPORT, NationId::GERMANY, 1)
        .addCargo(UnitId{51}, UnitType::ARMOR, NationId::GERMANY, 2);
    map.setAccepted();
    const auto board = document.readAs<robot::GetGameMapResponse>(serverDocument(map));
    ASSERT_TRUE(board);
    ASSERT_EQ(board->getTerritoryCount(), 1u);
    const auto& read = board->getTerritory(0);
    EXPECT_EQ(read.getTerritoryType(), TerritoryType::SEA);
    ASSERT_EQ(read.getNeighborCount(), 1u);
    EXPECT_EQ(read.getNeighbor(0), TerritoryId{11});
    ASSERT_EQ(read.getUnitCount(), 1u);
    // The armor is found only through the transport, so the zone has one stack and not two.
    ASSERT_EQ(read.getUnit(0).getCargoCount(), 1u);
    EXPECT_EQ(read.getUnit(0).getCargo(0).getUnitId(), UnitId{51});
    EXPECT_EQ(read.getUnit(0).getCargo(0).getSize(), 2u);
}

} // namespace

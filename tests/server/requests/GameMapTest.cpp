/*
 * Builds the standard setup in a GameModel, copies it into a GetGameMapResponse and compares the
 * formatted document with a stored file byte for byte. The walk in fillFrom goes from territories
 * to neighbours, stacks and cargo, and the response keeps that nesting. Counts of a few elements
 * are checked as well, so a stored file rewritten from a wrong board would still fail.
 */
#include "foundation/containers/ByteBuffer.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWriter.h"
#include "server/model/CombatUnit.h"
#include "server/model/CombatUnitCargo.h"
#include "server/model/GameModel.h"
#include "server/model/StandardGameData.h"
#include "server/model/Territory.h"
#include "server/requests/GetGameMapResponse.h"
#include "tests/support/StackNumbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

namespace {

// ZEL_FIXTURES_DIR has to be a string literal, as it is joined to the file name by literal
// concatenation.
const std::string GOLDEN = ZEL_FIXTURES_DIR "/standard-game-map.xml";

// The walk by which the game session answers the request: every territory that has a border,
// in the model's order, with its neighbours, its stacks and their cargo.
void fillFrom(const GameModel& model, GetGameMapResponse& response)
{
    // The model hands over a new iterator that the caller owns, here and for the neighbours and
    // stacks below.
    const std::unique_ptr<Terrain> territories(model.territories());
    while (territories->hasNext()) {
        const Territory* territory = territories->next();
        const std::unique_ptr<Terrain> neighbors(model.adjacentTerritories(territory));
        // Asked before anything is added, so a territory without neighbours leaves no trace in the
        // response, not even its stacks.
        if (!neighbors->hasNext())
            continue;
        GetGameMapResponse::Territory& item = response.addTerritory(
            territory->territoryId(), territory->territoryType(), territory->owner()->nationId(), territory->value());
        while (neighbors->hasNext())
            item.addNeighbor(neighbors->next()->territoryId());
        const std::unique_ptr<CombatForce> stacks(model.territoryUnits(territory));
        while (stacks->hasNext()) {
            const CombatUnit* stack = stacks->next();
            GetGameMapResponse::Unit& unit =
                item.addUnit(stack->unitId(), stack->unitType(), stack->nation()->nationId(), stack->count());
            for (CargoRange cargo = stack->cargo(); cargo.hasNext();) {
                const CombatUnitCargo* carried = cargo.next();
                unit.addCargo(carried->unitId(), carried->unitType(), carried->nation()->nationId(), carried->count());
            }
        }
    }
}

// Counts by plain text search. The closing bracket belongs to the part, so "<Unit>" does not match
// "<UnitId>".
size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(GameMap, TheStandardSetupIsAnsweredWhole)
{
    GameModel model;
    // The standard data is only needed while the game is set up.
    model.newGame(StandardGameData());
    GetGameMapResponse response;
    fillFrom(model, response);
    response.setAccepted();
    XmlWriter writer("Zel");
    writer.write("Type", "GameMasterResponse");
    writer.write(response);
    const auto bytes = XmlFormatter::format(*writer.getRoot());
    const std::string document =
        numberStacksInOrder(std::string(reinterpret_cast<const char*>(bytes->getData()), bytes->getLimit()));

    // With the variable set, the file is rewritten first and then compared with itself. The
    // temporary stream closes at the end of this statement, so the text is on disk before it is
    // read back.
    if (std::getenv("ZEL_UPDATE_GOLDEN"))
        std::ofstream(GOLDEN, std::ios::binary) << document;
    std::ifstream golden(GOLDEN, std::ios::binary);
    ASSERT_TRUE(golden) << GOLDEN;
    std::ostringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(document, expected.str());

    // Beside the bytes, what the board is known to hold: every border seen from both sides,
    // every stack and both cargo stacks of the setup.
    EXPECT_EQ(occurrences(document, "<NeighborList>"), occurrences(document, "<Territory>"));
    // A territory writes its own TerritoryId once and one more for each neighbour. Taking away the
    // territories leaves the neighbour entries, and 307 borders seen from both sides give 614.
    EXPECT_EQ(occurrences(document, "<TerritoryId>") - occurrences(document, "<Territory>"), 2 * 307u);
    EXPECT_EQ(occurrences(document, "<Unit>"), 116u);
    EXPECT_EQ(occurrences(document, "<Cargo>"), 2u);
}

} // namespace

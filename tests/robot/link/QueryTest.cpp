/*
 * Checks the text of three robot queries and the reading of their answers, without a server.
 * Requests are formatted to a string and compared whole with a hand-written document. Answers go
 * the other way: a number and the text after it are passed to the fixture's document, which yields
 * a typed response whose getters are compared with the literals, or an exception when the body
 * does not fit its number. Unit cost answers use 58, movable units 71 and the game map 75.
 */
#include "foundation/xml/xml_read_error.h"
#include "robot/link/GetGameMapResponse.h"
#include "robot/link/GetMoveableUnitsResponse.h"
#include "robot/link/GetUnitCostResponse.h"
#include "robot/link/RobotRequests.h"
#include "tests/robot/link/ResponseDocument.h"

#include <gtest/gtest.h>

#include <string>

using namespace robot;

namespace {

// Opens the accepted bodies below: a reason, then the flag. Fields specific to a kind are appended
// after it, since the tests read them in that order.
const std::string ACCEPTED = "<ReasonId>1</ReasonId><boolean>1</boolean>";
// The reason differs from the accepted 1, so a test can tell that 9 was read from the body.
const std::string REFUSED = "<ReasonId>9</ReasonId><boolean>0</boolean>";

TEST(QueryTest, RequestsAreTheirNumberAndBody)
{
    struct Case {
        const char* what;
        // Holds its own text, so the case stays valid after the temporary request and its
        // formatted document are gone.
        std::string bytes;
        std::string expected;
    };
    // Wraps the varying part in what the three requests share. The type is the same for each of
    // them, so the number and the fields after it are what tell them apart.
    const auto request = [](const std::string& idAndBody) {
        return test::DECLARATION + "<Zel><Type>GameMasterRequest</Type>" + idAndBody + "</Zel>";
    };
    // Only the cost query has a field of its own: BOMBER must be written as 7 after the number.
    // The other two end right after their number.
    const Case cases[] = {
        {"unit cost", test::textOf(*GetUnitCostRequest(UnitType::BOMBER).format()),
         request("<Id>57</Id><UnitType>7</UnitType>")},
        {"movable units", test::textOf(*GetMoveableUnitsRequest().format()), request("<Id>69</Id>")},
        {"game map", test::textOf(*GetGameMapRequest().format()), request("<Id>72</Id>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Whole texts are compared, so an extra element, a changed order or added whitespace fails
        // too.
        EXPECT_EQ(c.bytes, c.expected);
    }
}

class QueryResponseTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so nothing carries over between tests, while the
    // cases looped over inside one test share this object.
    test::ResponseDocument m_document;
};

// Both outcomes have the same layout, the head followed by one uint32, so a refusal still carries
// a cost element.
TEST_F(QueryResponseTest, UnitCostReadsTheCostAlsoWhenRefused)
{
    const auto accepted = m_document.createAs<GetUnitCostResponse>("58", ACCEPTED + "<uint32>12</uint32>");
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(accepted->isAccepted());
    EXPECT_EQ(accepted->getCost(), 12u);

    const auto refused = m_document.createAs<GetUnitCostResponse>("58", REFUSED + "<uint32>0</uint32>");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->isAccepted());
    EXPECT_EQ(refused->getReasonId(), ReasonId{9});
    EXPECT_EQ(refused->getCost(), 0u);
}

// Bodies that do not match their kind, each an xml_read_error.
TEST_F(QueryResponseTest, MismatchedBodiesAreRefused)
{
    // A valid list, put into the cases that test something else, so that a missing neighbour list
    // is not what makes them fail.
    const std::string neighbors = "<NeighborList><TerritoryId>2</TerritoryId></NeighborList>";
    // Builds a map of one territory whose four leading fields are valid; inner starts where the
    // neighbour list belongs. The adjacent literals join before the first plus, which therefore
    // has a std::string on its right.
    const auto territory = [](const std::string& inner) {
        return "<TerritoryList><Territory><TerritoryId>1</TerritoryId><TerritoryType>1</TerritoryType>"
               "<NationId>3</NationId><uint32>1</uint32>" + inner + "</Territory></TerritoryList>";
    };
    struct Case {
        const char* what;
        const char* id;
        std::string afterId;
    };
    // Elements are matched by name as well as by position: 12 in an int32 is no cost, and a Cargo
    // with the same four fields as a Unit is still refused in a unit list. The last case spells
    // its territory out because the helper always writes the value.
    const Case cases[] = {
        {"cost as int32", "58", ACCEPTED + "<int32>12</int32>"},
        {"cost missing", "58", ACCEPTED},
        {"cargo record in the unit list", "71", ACCEPTED + "<UnitList><CargoUnit><UnitId>5</UnitId></CargoUnit></UnitList>"},
        {"movable record cut short", "71",
         ACCEPTED + "<UnitList><Unit><UnitId>5</UnitId><UnitType>1</UnitType><uint32>1</uint32></Unit></UnitList>"},
        {"movable record misnamed child", "71",
         ACCEPTED + "<UnitList><Unit><UnitId>5</UnitId><UnitType>1</UnitType><uint32>1</uint32><int32>1</int32>"
                    "<TerritoryId>3</TerritoryId></Unit></UnitList>"},
        {"no territory list", "75", ACCEPTED},
        {"no neighbour list", "75", ACCEPTED + territory("")},
        {"cargo record in a territory's unit list", "75",
         ACCEPTED + territory(neighbors + "<UnitList><Cargo><UnitId>5</UnitId><UnitType>1</UnitType>"
                                          "<NationId>1</NationId><uint32>1</uint32></Cargo></UnitList>")},
        {"territory without its value", "75",
         ACCEPTED + "<TerritoryList><Territory><TerritoryId>1</TerritoryId><TerritoryType>1</TerritoryType>"
                    "<NationId>3</NationId>" + neighbors + "</Territory></TerritoryList>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bodies are well-formed XML, so it is the reading of the fields that fails and not
        // the parsing. The exception has to come out of create itself, as no getter is called.
        EXPECT_THROW(m_document.create(c.id, c.afterId), xml_read_error);
    }
}

// A record holds two uint32 elements that only their position tells apart: size first, then range.
// The records carry 3 then 2 and 2 then 3, so a reader that mixed them up would fail on either.
TEST_F(QueryResponseTest, MovableUnitsKeepOrderAndTellSizeFromRange)
{
    const auto response = m_document.createAs<GetMoveableUnitsResponse>(
        "71", ACCEPTED
                  + "<UnitList>"
                    "<Unit><UnitId>40</UnitId><UnitType>2</UnitType><uint32>3</uint32><uint32>2</uint32>"
                    "<TerritoryId>49</TerritoryId></Unit>"
                    "<Unit><UnitId>41</UnitId><UnitType>6</UnitType><uint32>2</uint32><uint32>3</uint32>"
                    "<TerritoryId>90</TerritoryId></Unit>"
                    "</UnitList><CargoUnitList>"
                    "<CargoUnit><UnitId>77</UnitId><UnitType>1</UnitType><uint32>1</uint32><uint32>0</uint32>"
                    "<TerritoryId>10</TerritoryId></CargoUnit>"
                    "</CargoUnitList>");
    ASSERT_TRUE(response);
    // Stops the test before a record that is not there would be indexed.
    ASSERT_EQ(response->getUnitCount(), 2u);
    const auto& first = response->getUnit(0);
    EXPECT_EQ(first.getUnitId(), UnitId{40});
    EXPECT_EQ(first.getUnitType(), UnitType::ARMOR);
    EXPECT_EQ(first.getSize(), 3u);
    EXPECT_EQ(first.getRange(), 2u);
    EXPECT_EQ(first.getTerritoryId(), TerritoryId{49});
    const auto& second = response->getUnit(1);
    EXPECT_EQ(second.getUnitId(), UnitId{41});
    EXPECT_EQ(second.getSize(), 2u); // the same two numbers swapped
    EXPECT_EQ(second.getRange(), 3u);
    // Cargo has its own list and its own indexes from 0; it does not add to the two units above.
    ASSERT_EQ(response->getCargoUnitCount(), 1u);
    EXPECT_EQ(response->getCargoUnit(0).getUnitId(), UnitId{77});
    EXPECT_EQ(response->getCargoUnit(0).getTerritoryId(), TerritoryId{10});
}

// Which lists a movable-units answer holds: absent and empty lists read alike.
TEST_F(QueryResponseTest, MovableUnitsListsAreOptional)
{
    // One valid cargo record, with the same five children as a unit record.
    const std::string cargo = "<CargoUnitList><CargoUnit><UnitId>8</UnitId><UnitType>1</UnitType><uint32>2</uint32>"
                              "<uint32>1</uint32><TerritoryId>10</TerritoryId></CargoUnit></CargoUnitList>";
    struct Case {
        const char* what;
        std::string afterId;
        size_t units;
        size_t cargoUnits;
    };
    // A refusal may end after its head here, unlike the unit cost one. With only cargo, the cargo
    // list stands where the unit list would, and must count as 0 units and 1 cargo unit.
    const Case cases[] = {
        {"neither list", ACCEPTED, 0, 0},
        {"refused", REFUSED, 0, 0},
        {"empty unit list", ACCEPTED + "<UnitList/>", 0, 0},
        {"only cargo", ACCEPTED + cargo, 0, 1},
        {"empty unit list and cargo", ACCEPTED + "<UnitList/>" + cargo, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto response = m_document.createAs<GetMoveableUnitsResponse>("71", c.afterId);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->getUnitCount(), c.units);
        EXPECT_EQ(response->getCargoUnitCount(), c.cargoUnits);
    }
}

// Covers the whole nesting: territories hold neighbours and units, and a unit may hold cargo. The
// neighbours 99 and 59 are given in falling order, so sorting them would show.
TEST_F(QueryResponseTest, GameMapReadsEveryLevelInOrder)
{
    const auto response = m_document.createAs<GetGameMapResponse>(
        "75", ACCEPTED
                  + "<TerritoryList>"
                    "<Territory><TerritoryId>48</TerritoryId><TerritoryType>1</TerritoryType><NationId>4</NationId>"
                    "<uint32>8</uint32><NeighborList><TerritoryId>99</TerritoryId><TerritoryId>59</TerritoryId>"
                    "</NeighborList><UnitList>"
                    "<Unit><UnitId>20</UnitId><UnitType>1</UnitType><NationId>4</NationId><uint32>2</uint32></Unit>"
                    "<Unit><UnitId>21</UnitId><UnitType>10</UnitType><NationId>5</NationId><uint32>1</uint32>"
                    "<CargoList><Cargo><UnitId>30</UnitId><UnitType>2</UnitType><NationId>5</NationId>"
                    "<uint32>3</uint32></Cargo></CargoList></Unit>"
                    "</UnitList></Territory>"
                    "<Territory><TerritoryId>99</TerritoryId><TerritoryType>2</TerritoryType><NationId>3</NationId>"
                    "<uint32>0</uint32><NeighborList/><UnitList/></Territory>"
                    "</TerritoryList>");
    ASSERT_TRUE(response);
    ASSERT_EQ(response->getTerritoryCount(), 2u);
    const auto& britain = response->getTerritory(0);
    EXPECT_EQ(britain.getTerritoryId(), TerritoryId{48});
    EXPECT_EQ(britain.getTerritoryType(), TerritoryType::LAND);
    EXPECT_EQ(britain.getNationId(), NationId::UNITED_KINGDOM);
    EXPECT_EQ(britain.getValue(), 8u); // a territory's number is its value
    ASSERT_EQ(britain.getNeighborCount(), 2u);
    EXPECT_EQ(britain.getNeighbor(0), TerritoryId{99});
    EXPECT_EQ(britain.getNeighbor(1), TerritoryId{59});
    ASSERT_EQ(britain.getUnitCount(), 2u);
    // This unit has no cargo list at all, which reads as zero cargo.
    const auto& infantry = britain.getUnit(0);
    EXPECT_EQ(infantry.getUnitId(), UnitId{20});
    EXPECT_EQ(infantry.getSize(), 2u); // a stack's number is its size
    EXPECT_EQ(infantry.getCargoCount(), 0u);
    // The transport's nation is 5 inside a territory of nation 4, which shows that a unit's nation
    // comes from its own record and not from the territory around it.
    const auto& transport = britain.getUnit(1);
    EXPECT_EQ(transport.getUnitType(), UnitType::TRANSPORT);
    EXPECT_EQ(transport.getNationId(), NationId::UNITED_STATES);
    ASSERT_EQ(transport.getCargoCount(), 1u);
    const auto& cargo = transport.getCargo(0);
    EXPECT_EQ(cargo.getUnitId(), UnitId{30});
    EXPECT_EQ(cargo.getUnitType(), UnitType::ARMOR);
    EXPECT_EQ(cargo.getNationId(), NationId::UNITED_STATES);
    EXPECT_EQ(cargo.getSize(), 3u);
    // Empty lists give zero counts. The neighbour list still has to be present, as the mismatched
    // bodies show.
    const auto& sea = response->getTerritory(1);
    EXPECT_EQ(sea.getTerritoryType(), TerritoryType::SEA);
    EXPECT_EQ(sea.getNeighborCount(), 0u);
    EXPECT_EQ(sea.getUnitCount(), 0u);
}

// Accepted or refused, the body carries the list element, here empty; an accepted one without it
// throws in the mismatched cases.
TEST_F(QueryResponseTest, GameMapOfNoTerritories)
{
    for (const std::string& head : {ACCEPTED, REFUSED}) {
        const auto response = m_document.createAs<GetGameMapResponse>("75", head + "<TerritoryList/>");
        ASSERT_TRUE(response);
        EXPECT_EQ(response->getTerritoryCount(), 0u);
    }
}

} // namespace

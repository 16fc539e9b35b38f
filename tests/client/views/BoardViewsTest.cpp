/*
 * Parses bodies that describe the board, units, nations, the turn, the end of the game and chat,
 * and checks what the views' getters return. readBody turns a number and an element string into a
 * view, and expectCarried compares the records of units carried by another. Much of the attention
 * goes to optional lists: left out, self-closed or filled, they must give the right count. The
 * table-driven tests append each such tail to a fixed prefix, and counts are asserted before
 * entries are indexed.
 */
#include "ViewTestSupport.h"
#include "client/views/AddChatTextRequest.h"
#include "client/views/AddUnitRequest.h"
#include "client/views/NotifySummaryRequest.h"
#include "client/views/OpenViewRequest.h"
#include "client/views/RemoveUnitRequest.h"
#include "client/views/StopGameRequest.h"
#include "client/views/UpdateNationRequest.h"
#include "client/views/UpdateTerritoryRequest.h"
#include "client/views/UpdateTurnRequest.h"
#include "client/views/UpdateUnitRequest.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

// Checks a carried-unit record of any of the three names against type, nation and count.
template <class Carried>
void expectCarried(const Carried& carried, uint32_t type, uint32_t nation, uint32_t count)
{
    // A carried record is identified by type and nation alone; its element holds no unit id, so
    // tests rely on the entry's index.
    EXPECT_EQ(carried.getUnitType().value(), type);
    EXPECT_EQ(carried.getNationId().value(), nation);
    EXPECT_EQ(carried.getCount(), count);
}

// The three units cover a filled LadedUnitList, none at all and an empty one. The three
// territories have the flag pairs 0 0, 1 0 and 0 1, capital first and impassable second. In a
// unit, the first uint32 is the count and the second the moves left; the tests index these entries
// by position, so new ones belong at the end of their list.
const std::string OPEN_VIEW_BODY =
    "<UnitList>"
    "<Unit><TerritoryId>7</TerritoryId><UnitId>1001</UnitId><UnitType>8</UnitType><NationId>3</NationId>"
    "<uint32>2</uint32><uint32>4</uint32><CombatTarget>5</CombatTarget>"
    "<LadedUnitList><LadedUnit><UnitType>1</UnitType><NationId>3</NationId><uint32>2</uint32></LadedUnit>"
    "<LadedUnit><UnitType>2</UnitType><NationId>5</NationId><uint32>1</uint32></LadedUnit></LadedUnitList></Unit>"
    "<Unit><TerritoryId>9</TerritoryId><UnitId>1002</UnitId><UnitType>1</UnitType><NationId>4</NationId>"
    "<uint32>6</uint32><uint32>0</uint32><CombatTarget>0</CombatTarget></Unit>"
    "<Unit><TerritoryId>11</TerritoryId><UnitId>1003</UnitId><UnitType>9</UnitType><NationId>2</NationId>"
    "<uint32>1</uint32><uint32>2</uint32><CombatTarget>0</CombatTarget><LadedUnitList/></Unit>"
    "</UnitList>"
    "<TerritoryList>"
    "<Territory><TerritoryId>7</TerritoryId><TerritoryType>2</TerritoryType><NationId>6</NationId>"
    "<uint32>0</uint32><boolean>0</boolean><boolean>0</boolean></Territory>"
    "<Territory><TerritoryId>9</TerritoryId><TerritoryType>1</TerritoryType><NationId>4</NationId>"
    "<uint32>8</uint32><boolean>1</boolean><boolean>0</boolean></Territory>"
    "<Territory><TerritoryId>12</TerritoryId><TerritoryType>1</TerritoryType><NationId>6</NationId>"
    "<uint32>0</uint32><boolean>0</boolean><boolean>1</boolean></Territory>"
    "</TerritoryList>";

} // namespace

TEST(OpenViewRequestTest, ReadsUnitsWithTheirLadedUnitsThenTerritories)
{
    const auto view = readBody<OpenViewRequest>(128, OPEN_VIEW_BODY);

    ASSERT_EQ(view.getUnitCount(), 3u);
    const auto& transport = view.getUnit(0);
    EXPECT_EQ(transport.getTerritoryId().value(), 7u);
    EXPECT_EQ(transport.getUnitId().value(), 1001u);
    EXPECT_EQ(transport.getUnitType().value(), 8u);
    EXPECT_EQ(transport.getNationId().value(), 3u);
    EXPECT_EQ(transport.getCount(), 2u);
    EXPECT_EQ(transport.getMovesLeft(), 4u);
    EXPECT_EQ(transport.getCombatTarget().value(), 5u);
    ASSERT_EQ(transport.getLadedUnitCount(), 2u);
    expectCarried(transport.getLadedUnit(0), 1, 3, 2);
    // The second carried entry belongs to nation 5 although its transport belongs to nation 3, so
    // the nation must come from the entry itself.
    expectCarried(transport.getLadedUnit(1), 2, 5, 1);
    // Without a list and with an empty one, a unit carries nothing and the next element follows.
    EXPECT_EQ(view.getUnit(1).getUnitId().value(), 1002u);
    EXPECT_EQ(view.getUnit(1).getLadedUnitCount(), 0u);
    EXPECT_EQ(view.getUnit(2).getUnitId().value(), 1003u);
    EXPECT_EQ(view.getUnit(2).getLadedUnitCount(), 0u);

    ASSERT_EQ(view.getTerritoryCount(), 3u);
    const auto& capital = view.getTerritory(1);
    EXPECT_EQ(capital.getTerritoryId().value(), 9u);
    EXPECT_EQ(capital.getTerritoryType().value(), 1u);
    EXPECT_EQ(capital.getNationId().value(), 4u);
    EXPECT_EQ(capital.getProductionValue(), 8u);
    EXPECT_TRUE(capital.isCapital());
    EXPECT_FALSE(capital.isImpassable());
    // Territory 2 has the opposite flags to territory 1, so reading the two booleans in the wrong
    // order fails on both.
    EXPECT_FALSE(view.getTerritory(2).isCapital());
    EXPECT_TRUE(view.getTerritory(2).isImpassable());
}

TEST(OpenViewRequestTest, ReadsTheWholeStandardBoardAndMoreUnitsThanItsRoom)
{
    // 130 territories (70 land, 60 sea) and 300 stacks, one more than the lists' room for units.
    std::string units, territories;
    // Ids start at 2, so the unit at index 299 has id 301, the value checked below. Territories
    // wrap after 130: that same unit stands in 299 % 130 + 1 = 40.
    for (uint32_t unit = 0; unit < 300; ++unit)
        units += "<Unit><TerritoryId>" + std::to_string(unit % 130 + 1) + "</TerritoryId><UnitId>" +
                 std::to_string(unit + 2) + "</UnitId><UnitType>1</UnitType><NationId>1</NationId>"
                 "<uint32>1</uint32><uint32>1</uint32><CombatTarget>0</CombatTarget></Unit>";
    // The production value cycles with the id so that neighbours differ: territory 12 has 12,
    // territory 13 has 0 and territory 14 has 1. A record shifted by one place is therefore
    // noticed.
    for (uint32_t territory = 1; territory <= 130; ++territory)
        territories += "<Territory><TerritoryId>" + std::to_string(territory) + "</TerritoryId><TerritoryType>" +
                       (territory <= 70 ? "1" : "2") + "</TerritoryType><NationId>6</NationId><uint32>" +
                       std::to_string(territory % 13) + "</uint32><boolean>0</boolean><boolean>0</boolean></Territory>";

    const auto view =
        readBody<OpenViewRequest>(128, "<UnitList>" + units + "</UnitList><TerritoryList>" + territories + "</TerritoryList>");

    // Units are checked by count and last id, which is enough to show that the list was read to
    // its end in order; the territories after it are checked one by one.
    ASSERT_EQ(view.getUnitCount(), 300u);
    EXPECT_EQ(view.getUnit(299).getUnitId().value(), 301u);
    ASSERT_EQ(view.getTerritoryCount(), 130u);
    for (size_t index = 0; index < 130; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(view.getTerritory(index).getTerritoryId().value(), index + 1);
        // The index is one less than the territory id, so the type changes at index 70: that is
        // territory 71, with type 2 and production 71 % 13 = 6.
        EXPECT_EQ(view.getTerritory(index).getTerritoryType().value(), index < 70 ? 1u : 2u);
        EXPECT_EQ(view.getTerritory(index).getProductionValue(), (index + 1) % 13);
    }
}

TEST(OpenViewRequestTest, EmptyUnitListStillNeedsTheTerritoryList)
{
    // Both lists are present but self-closed, and each must read as zero entries without the first
    // one swallowing the second.
    const auto view = readBody<OpenViewRequest>(128, "<UnitList/><TerritoryList/>");
    EXPECT_EQ(view.getUnitCount(), 0u);
    EXPECT_EQ(view.getTerritoryCount(), 0u);
}

TEST(GameViewsTest, ReadTurnAndEndOfGame)
{
    // Within each of these two bodies the values differ, 4 and 2 here and 2 and 3 below, so
    // getters that return each other's field fail.
    const auto turn = readBody<UpdateTurnRequest>(25, "<ActionId>4</ActionId><NationId>2</NationId>");
    EXPECT_EQ(turn.getActionId().value(), 4u);
    EXPECT_EQ(turn.getNationId().value(), 2u);

    const auto end = readBody<StopGameRequest>(34, "<TeamId>2</TeamId><VerdictId>3</VerdictId>");
    EXPECT_EQ(end.getTeamId().value(), 2u);
    EXPECT_EQ(end.getVerdictId().value(), 3u);
}

TEST(TerritoryAndUnitViewsTest, ReadTerritoryAndRemovedUnit)
{
    const auto territory =
        readBody<UpdateTerritoryRequest>(129, "<TerritoryId>42</TerritoryId><TerritoryType>1</TerritoryType><NationId>5</NationId>");
    EXPECT_EQ(territory.getTerritoryId().value(), 42u);
    EXPECT_EQ(territory.getTerritoryType().value(), 1u);
    EXPECT_EQ(territory.getNationId().value(), 5u);

    EXPECT_EQ(readBody<RemoveUnitRequest>(105, "<UnitId>77</UnitId>").getUnitId().value(), 77u);
}

TEST(TerritoryAndUnitViewsTest, AddUnitReadsItsCargoListAbsentEmptyOrPresent)
{
    // The fixed part ends with CombatTarget because the optional list comes last. The count 3 and
    // the moves left 2 share the uint32 tag and differ so that a swap shows.
    const std::string stack = "<TerritoryId>61</TerritoryId><UnitId>500</UnitId><UnitType>8</UnitType>"
                              "<NationId>5</NationId><uint32>3</uint32><uint32>2</uint32><CombatTarget>1</CombatTarget>";
    // The cargo field is the number of entries expected in the view, not the number of units: the
    // filled list holds 2 + 1 units but counts as 2.
    const struct {
        const char* what;
        std::string tail;
        size_t cargo;
    } cases[] = {
        {"absent", "", 0},
        {"empty", "<CargoUnitList/>", 0},
        {"present", "<CargoUnitList><CargoUnit><UnitType>1</UnitType><NationId>4</NationId><uint32>2</uint32></CargoUnit>"
                    "<CargoUnit><UnitType>2</UnitType><NationId>5</NationId><uint32>1</uint32></CargoUnit></CargoUnitList>", 2},
        // The other kinds' list name is not this kind's: left unread.
        {"named as the other kinds'", "<LadedUnitList><LadedUnit><UnitType>1</UnitType><NationId>4</NationId>"
                                      "<uint32>2</uint32></LadedUnit></LadedUnitList>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto view = readBody<AddUnitRequest>(71, stack + c.tail);
        EXPECT_EQ(view.getTerritoryId().value(), 61u);
        EXPECT_EQ(view.getUnitId().value(), 500u);
        EXPECT_EQ(view.getUnitType().value(), 8u);
        EXPECT_EQ(view.getNationId().value(), 5u);
        EXPECT_EQ(view.getCount(), 3u);
        EXPECT_EQ(view.getMovesLeft(), 2u);
        EXPECT_EQ(view.getCombatTarget().value(), 1u);
        ASSERT_EQ(view.getCargoUnitCount(), c.cargo);
        // Just the filled case has entries to index; for the others the count of zero is the whole
        // check.
        if (c.cargo == 2) {
            expectCarried(view.getCargoUnit(0), 1, 4, 2);
            expectCarried(view.getCargoUnit(1), 2, 5, 1);
        }
    }
}

TEST(TerritoryAndUnitViewsTest, UpdateUnitReadsItsLadedUnitListAbsentEmptyOrPresent)
{
    // An update is shorter than an added unit: it has no territory, type or combat target, and a
    // boolean for the highlight follows the moves left. Its optional list is a LadedUnitList, the
    // name that AddUnitRequest leaves unread.
    const std::string stack =
        "<UnitId>500</UnitId><NationId>5</NationId><uint32>3</uint32><uint32>2</uint32><boolean>1</boolean>";
    const struct {
        const char* what;
        std::string tail;
        size_t laded;
    } cases[] = {
        {"absent", "", 0},
        {"empty", "<LadedUnitList/>", 0},
        {"present", "<LadedUnitList><LadedUnit><UnitType>4</UnitType><NationId>5</NationId><uint32>2</uint32></LadedUnit>"
                    "</LadedUnitList>", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto view = readBody<UpdateUnitRequest>(103, stack + c.tail);
        EXPECT_EQ(view.getUnitId().value(), 500u);
        EXPECT_EQ(view.getNationId().value(), 5u);
        EXPECT_EQ(view.getCount(), 3u);
        EXPECT_EQ(view.getMovesLeft(), 2u);
        EXPECT_TRUE(view.isHighlighted());
        ASSERT_EQ(view.getLadedUnitCount(), c.laded);
        if (c.laded) {
            expectCarried(view.getLadedUnit(0), 4, 5, 2);
        }
    }
}

TEST(NationViewsTest, SummaryReadsEachNationWithOrWithoutTechnologies)
{
    // Nation 1 has no TechnologyList, nation 2 a filled one and nation 4 an empty one. With the
    // omitted list first, the reader must move on to the next Summary without taking nation 2's
    // technologies for nation 1. The two numbers are the treasury, then the income.
    const auto view = readBody<NotifySummaryRequest>(
        139, "<SummaryList>"
             "<Summary><NationId>1</NationId><uint32>40</uint32><uint32>32</uint32></Summary>"
             "<Summary><NationId>2</NationId><uint32>15</uint32><uint32>25</uint32>"
             "<TechnologyList><TechnologyId>6</TechnologyId><TechnologyId>1</TechnologyId></TechnologyList></Summary>"
             "<Summary><NationId>4</NationId><uint32>0</uint32><uint32>30</uint32><TechnologyList/></Summary>"
             "</SummaryList>");

    ASSERT_EQ(view.getSummaryCount(), 3u);
    EXPECT_EQ(view.getSummary(0).getNationId().value(), 1u);
    EXPECT_EQ(view.getSummary(0).getTreasury(), 40u);
    EXPECT_EQ(view.getSummary(0).getIncome(), 32u);
    EXPECT_EQ(view.getSummary(0).getTechnologyCount(), 0u);
    const auto& japan = view.getSummary(1);
    EXPECT_EQ(japan.getNationId().value(), 2u);
    EXPECT_EQ(japan.getTreasury(), 15u);
    EXPECT_EQ(japan.getIncome(), 25u);
    ASSERT_EQ(japan.getTechnologyCount(), 2u);
    // The ids arrive as 6, then 1, and must keep that order; a view that sorted them would fail
    // here.
    EXPECT_EQ(japan.getTechnology(0).value(), 6u);
    EXPECT_EQ(japan.getTechnology(1).value(), 1u);
    EXPECT_EQ(view.getSummary(2).getTechnologyCount(), 0u);

    EXPECT_EQ(readBody<NotifySummaryRequest>(139, "<SummaryList/>").getSummaryCount(), 0u);
}

TEST(NationViewsTest, NationUpdateReadsItsTechnologyListAbsentEmptyOrPresent)
{
    const struct {
        const char* what;
        std::string tail;
        size_t technologies;
    } cases[] = {
        {"absent", "", 0},
        {"empty", "<TechnologyList/>", 0},
        {"present", "<TechnologyList><TechnologyId>2</TechnologyId></TechnologyList>", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fields have the same order as in one Summary entry, but stand directly in the body
        // without a wrapper. Treasury 12 comes before income 36, and the optional list is appended
        // last.
        const auto view = readBody<UpdateNationRequest>(140, "<NationId>5</NationId><uint32>12</uint32><uint32>36</uint32>" + c.tail);
        EXPECT_EQ(view.getNationId().value(), 5u);
        EXPECT_EQ(view.getTreasury(), 12u);
        EXPECT_EQ(view.getIncome(), 36u);
        ASSERT_EQ(view.getTechnologyCount(), c.technologies);
        if (c.technologies) {
            EXPECT_EQ(view.getTechnology(0).value(), 2u);
        }
    }
}

TEST(NationViewsTest, ChatTextArrivesWithItsEntitiesDecoded)
{
    // The three entities must each become one character, while the plain double quotes pass
    // through as they are.
    EXPECT_EQ(readBody<AddChatTextRequest>(142, "<string>a &amp; b &lt; c &gt; \"d\"</string>").getText(), "a & b < c > \"d\"");
    // The single byte E9 is not valid UTF-8 on its own, yet it must come back as the same one
    // byte, neither rejected nor converted. In the literal, the hex escape ends at the angle
    // bracket; a following hex digit would be read as part of it.
    EXPECT_EQ(readBody<AddChatTextRequest>(142, "<string>caf\xE9</string>").getText(), "caf\xE9");
    // An element with no content is valid input and gives an empty text.
    EXPECT_EQ(readBody<AddChatTextRequest>(142, "<string></string>").getText(), "");
}

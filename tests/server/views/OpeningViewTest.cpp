/*
 * Checks document 128, which gives a player the whole board: a list of unit stacks followed by a
 * list of territories. The first tests build a few stacks on the small test board and compare the
 * text literally, either whole or as a fragment. The last one sets up the standard game, parses
 * the document back into elements and compares it with a walk through the model, so a difference
 * in either stacks or cargo shows up as a readable line.
 */
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlParser.h"
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/StandardGameData.h"
#include "server/model/Territory.h"
#include "server/views/OpenViewRequest.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The four territories of the test board in the order the view lists them: 49, 8, 7, 5. The
// NationId is the current owner. Nation 4 appears once, at territory 8, and a test below relies on
// that to swap this owner.
const std::string TERRITORY_ITEMS =
    "<Territory><TerritoryId>49</TerritoryId><TerritoryType>1</TerritoryType><NationId>1</NationId>"
    "<uint32>10</uint32><boolean>1</boolean><boolean>0</boolean></Territory>"
    "<Territory><TerritoryId>8</TerritoryId><TerritoryType>1</TerritoryType><NationId>4</NationId>"
    "<uint32>2</uint32><boolean>0</boolean><boolean>0</boolean></Territory>"
    "<Territory><TerritoryId>7</TerritoryId><TerritoryType>2</TerritoryType><NationId>3</NationId>"
    "<uint32>0</uint32><boolean>0</boolean><boolean>0</boolean></Territory>"
    "<Territory><TerritoryId>5</TerritoryId><TerritoryType>1</TerritoryType><NationId>3</NationId>"
    "<uint32>0</uint32><boolean>0</boolean><boolean>1</boolean></Territory>";

using OpeningView = ViewTest;

// With no stacks the UnitList element is still present, just empty, and the territories follow as
// usual.
TEST_F(OpeningView, ABoardWithoutStacksHasAnEmptyUnitList)
{
    bridge.openView(*first, model);
    EXPECT_EQ(received(), std::vector<std::string>{viewDocument(
                              "<Id>128</Id><UnitList></UnitList><TerritoryList>" + TERRITORY_ITEMS + "</TerritoryList>")});
}

// Stacks on the board in model order with their cargo in cargo order, then the attacking stacks
// at their battle site; every territory with its current owner.
TEST_F(OpeningView, ListsTheStacksThenTheAttackersThenTheBoard)
{
    Nation* germany = nation(NationId::GERMANY);
    CombatUnit* infantry = model.createCombatUnit(UnitType::INFANTRY, germany, 3, territory(49));
    CombatUnit* transport =
        model.createCombatUnit(UnitType::TRANSPORT, nation(NationId::UNITED_KINGDOM), 1, territory(7));
    // Shown as the second uint32 of the transport's entry. The infantry, for which nothing is set,
    // shows 0 there.
    transport->setMovesLeft(2);
    // Two entries that differ in type and nation, so the expected text proves both their order and
    // that cargo keeps its own nation: 4 for the infantry and 5 for the armour.
    transport->addCargo(UnitType::INFANTRY, nation(NationId::UNITED_KINGDOM), 2);
    transport->addCargo(UnitType::ARMOR, nation(NationId::UNITED_STATES), 1);
    // An attacker belongs to the battle plan of territory 8, not to the stacks on the board. It is
    // listed last, with its 2 and 1 as the two uint32 fields and CombatTarget 2, where the stacks
    // on the board show 1.
    InvaderUnit* armour =
        model.battlePlan(territory(8))->addInvader(UnitType::ARMOR, germany, 2, 1, CombatTarget::TERRITORY);
    // Changed before the view is built, so the view must read the owner from the model at that
    // moment.
    territory(8)->setOwner(germany);

    bridge.openView(*first, model);

    std::string territories = TERRITORY_ITEMS;
    // 22 is the length of the text being replaced: 10 for the opening tag, 1 for the digit and 11
    // for the closing tag. The first match is territory 8, whose owner goes from 4 to 1.
    territories.replace(territories.find("<NationId>4</NationId>"), 22, "<NationId>1</NationId>");
    EXPECT_EQ(received(),
              std::vector<std::string>{viewDocument(
                  "<Id>128</Id><UnitList>"
                  "<Unit><TerritoryId>49</TerritoryId><UnitId>" + idText(infantry->unitId()) + "</UnitId>"
                  "<UnitType>1</UnitType><NationId>1</NationId><uint32>3</uint32><uint32>0</uint32>"
                  "<CombatTarget>1</CombatTarget></Unit>"
                  "<Unit><TerritoryId>7</TerritoryId><UnitId>" + idText(transport->unitId()) + "</UnitId>"
                  "<UnitType>10</UnitType><NationId>4</NationId><uint32>1</uint32><uint32>2</uint32>"
                  "<CombatTarget>1</CombatTarget><LadedUnitList>"
                  "<LadedUnit><UnitType>1</UnitType><NationId>4</NationId><uint32>2</uint32></LadedUnit>"
                  "<LadedUnit><UnitType>2</UnitType><NationId>5</NationId><uint32>1</uint32></LadedUnit>"
                  "</LadedUnitList></Unit>"
                  "<Unit><TerritoryId>8</TerritoryId><UnitId>" + idText(armour->unitId()) + "</UnitId>"
                  "<UnitType>2</UnitType><NationId>1</NationId><uint32>2</uint32><uint32>1</uint32>"
                  "<CombatTarget>2</CombatTarget></Unit>"
                  "</UnitList><TerritoryList>" + territories + "</TerritoryList>")});
}

// Searches for a fragment instead of comparing the whole document. Because the fragment ends with
// the closing UnitList tag, it also proves that this stack is the last one listed. The cargo shows
// nation 2 under a carrier of nation 1.
TEST_F(OpeningView, CargoOfAnAttackingStackIsListedUnderIt)
{
    InvaderUnit* transport = model.battlePlan(territory(7))->addInvader(
        UnitType::TRANSPORT, nation(NationId::GERMANY), 1, 0, CombatTarget::TERRITORY);
    transport->addCargo(UnitType::INFANTRY, nation(NationId::JAPAN), 2, true);

    const std::string document = documentOf(*bridge.makeOpenView(model));
    EXPECT_NE(document.find("<Unit><TerritoryId>7</TerritoryId><UnitId>" + idText(transport->unitId()) +
                            "</UnitId><UnitType>10</UnitType><NationId>1</NationId><uint32>1</uint32><uint32>0</uint32>"
                            "<CombatTarget>2</CombatTarget><LadedUnitList><LadedUnit><UnitType>1</UnitType>"
                            "<NationId>2</NationId><uint32>2</uint32></LadedUnit></LadedUnitList></Unit></UnitList>"),
              std::string::npos)
        << document;
}

// The children of an element named name.
std::vector<const XmlElement*> childrenOf(const XmlElement& parent, const std::string& name)
{
    // Takes the first child with that name and returns its children, not the child itself. The
    // pointers still belong to the parsed tree, so the tree has to outlive the returned vector.
    for (const XmlElement* child : parent.children())
        if (child->name() == name)
            return {child->children().begin(), child->children().end()};
    // Records a failure but lets the test go on with an empty list. The fatal ASSERT macros cannot
    // be used in a function that returns a value.
    ADD_FAILURE() << "no " << name;
    return {};
}

// The index counts from 0 and must be a position the item has. For a Territory, 0 is its id and 1
// its type.
std::string textOf(const XmlElement& item, size_t index)
{
    return item.children()[static_cast<std::ptrdiff_t>(index)]->text();
}

TEST(StandardOpeningView, HoldsTheWholeBoardWithCargoUnderItsCarrier)
{
    StandardGameData setup;
    GameModel model;
    model.newGame(setup);
    ServerStandIn server;
    GuiBridge bridge(server);

    // The request is formatted without being sent, so no player needs to be connected. The root is
    // kept to the end of the test because the loops below use pointers into it.
    auto document = formatViewRequest(*bridge.makeOpenView(model));
    auto root = XmlParser::parse(*document);

    std::map<std::string, int> territoryTypes;
    for (const XmlElement* territory : childrenOf(*root, "TerritoryList"))
        ++territoryTypes[textOf(*territory, 1)];
    // The keys are the texts of TerritoryType: 70 territories of type 1 and 60 of type 2, 130 in
    // total.
    EXPECT_EQ(territoryTypes, (std::map<std::string, int>{{"1", 70}, {"2", 60}}));

    // Each stack of the model, in its order, with its cargo and nothing else carrying any.
    std::vector<std::string> expected;
    // The caller owns the iterator that combatUnits() returns, hence the unique_ptr.
    std::unique_ptr<CombatForce> units(model.combatUnits());
    while (units->hasNext()) {
        CombatUnit* unit = units->next();
        // Builds lines such as "12 in 7 carries 2x1": stack 12 in territory 7 with two units of
        // type 1. The loop over the document below must use the same format.
        std::string line = idText(unit->unitId()) + " in " + std::to_string(model.territoryOf(unit)->territoryId().value());
        for (auto cargo = unit->cargo(); cargo.hasNext();) {
            auto* entry = cargo.next();
            line += " carries " + std::to_string(entry->count()) + "x" + std::to_string(entry->unitType().value());
        }
        expected.push_back(line);
    }
    std::vector<std::string> listed;
    for (const XmlElement* unit : childrenOf(*root, "UnitList")) {
        std::string line = textOf(*unit, 1) + " in " + textOf(*unit, 0);
        // A Unit has seven fixed fields, from TerritoryId to CombatTarget. An eighth child, at
        // index 7, is the LadedUnitList, which is present only with cargo.
        if (unit->countChildren() == 8)
            for (const XmlElement* cargo : unit->children()[7]->children())
                line += " carries " + textOf(*cargo, 2) + "x" + textOf(*cargo, 0);
        listed.push_back(line);
    }
    // The fixed count guards against the model and the view agreeing on a wrong or empty board,
    // which comparing the two lists alone would not reveal.
    EXPECT_EQ(listed.size(), 116u);
    EXPECT_EQ(listed, expected);
    // For the same reason the number of stacks with cargo is fixed: exactly two lines mention any.
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                            [](const std::string& line) { return line.find("carries") != std::string::npos; }),
              2);
}

} // namespace

/*
 * Checks the documents sent when a unit is added, updated or removed, for a plain stack, a carrier
 * with cargo and an attacking stack that belongs to a battle plan. The fixture puts all three on
 * the small board, and each row sends one view and then builds the text it expects, filling in the
 * unit's id from the model. The rows share these stacks, so a change of owner or cargo made by one
 * row is still there for the rows after it.
 */
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/InvaderUnit.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A German infantry stack of 3 with one move left in 49; a British transport with two moves
// left in 7 carrying British infantry (2), then American armour (1), then an emptied stack; a
// German armour stack attacking 8.
class UnitViews : public ViewTest {
public:
    // Relies on the order of construction: ViewTest's constructor starts the game, the member
    // initialisers below then create the stacks on its territories, and this body changes them
    // last.
    UnitViews()
    {
        infantry->setMovesLeft(1);
        transport->setMovesLeft(2);
        transport->addCargo(UnitType::INFANTRY, nation(NationId::UNITED_KINGDOM), 2);
        transport->addCargo(UnitType::ARMOR, nation(NationId::UNITED_STATES), 1);
        // A cargo stack of 0 is loaded on purpose: the views must list it and not skip it, as
        // EMPTIED_CARGO expects.
        transport->addCargo(UnitType::INFANTRY, nation(NationId::UNITED_KINGDOM), 0);
    }

    std::string infantryId() const { return idText(infantry->unitId()); }
    std::string transportId() const { return idText(transport->unitId()); }
    std::string invaderId() const { return idText(invader->unitId()); }

    CombatUnit* infantry = model.createCombatUnit(UnitType::INFANTRY, nation(NationId::GERMANY), 3, territory(49));
    CombatUnit* transport =
        model.createCombatUnit(UnitType::TRANSPORT, nation(NationId::UNITED_KINGDOM), 1, territory(7));
    // This stack comes from the battle plan of territory 8 and not from createCombatUnit. Its 2
    // and 0 return as the two numbers in its views, and its target as CombatTarget 2, where the
    // other stacks show 1.
    InvaderUnit* invader = model.battlePlan(territory(8))->addInvader(UnitType::ARMOR, nation(NationId::GERMANY), 2,
                                                                      0, CombatTarget::TERRITORY);
};

// The cargo strings leave out the element around each entry, because an added unit wraps it in
// CargoUnit and an updated one in LadedUnit. They follow the constructor's addCargo calls: here
// type 1 is infantry, nation 4 the United Kingdom, and 2 the size.
const std::string CARGO_ITEMS = "<UnitType>1</UnitType><NationId>4</NationId><uint32>2</uint32>";
const std::string SECOND_CARGO = "<UnitType>2</UnitType><NationId>5</NationId><uint32>1</uint32>";
const std::string EMPTIED_CARGO = "<UnitType>1</UnitType><NationId>4</NationId><uint32>0</uint32>";

struct UnitCase {
    const char* what;
    std::function<void(UnitViews&)> send;
    // Builds the expected text from the fixture, so that no row has to assume which id the model
    // gave a stack.
    std::function<std::string(const UnitViews&)> idAndBody;
};

TEST_F(UnitViews, EachViewCarriesItsFieldsInOrder)
{
    // The order of the rows matters. The transport is added as British (4) before a later row
    // hands it to Germany (1), and the attacking stack is added without cargo before a later row
    // loads it.
    const UnitCase cases[] = {
        {"a stack without cargo ends with its combat target",
         [](UnitViews& t) { t.bridge.addUnit(t.infantry, t.territory(49)); },
         [](const UnitViews& t) {
             // The two numbers are the size of the stack, 3, and its moves left, 1. Updates carry
             // the same pair but leave out the territory, the unit type and the combat target.
             return "<Id>71</Id><TerritoryId>49</TerritoryId><UnitId>" + t.infantryId() +
                    "</UnitId><UnitType>1</UnitType><NationId>1</NationId><uint32>3</uint32><uint32>1</uint32>"
                    "<CombatTarget>1</CombatTarget>";
         }},
        {"a carrier lists its cargo in loading order, empty stacks included",
         [](UnitViews& t) { t.bridge.addUnit(t.transport, t.territory(7)); },
         [](const UnitViews& t) {
             return "<Id>71</Id><TerritoryId>7</TerritoryId><UnitId>" + t.transportId() +
                    "</UnitId><UnitType>10</UnitType><NationId>4</NationId><uint32>1</uint32><uint32>2</uint32>"
                    "<CombatTarget>1</CombatTarget><CargoUnitList><CargoUnit>" + CARGO_ITEMS +
                    "</CargoUnit><CargoUnit>" + SECOND_CARGO + "</CargoUnit><CargoUnit>" + EMPTIED_CARGO +
                    "</CargoUnit></CargoUnitList>";
         }},
        {"an attacking stack carries its own identity",
         [](UnitViews& t) { t.bridge.addUnit(t.invader, t.territory(8)); },
         [](const UnitViews& t) {
             return "<Id>71</Id><TerritoryId>8</TerritoryId><UnitId>" + t.invaderId() +
                    "</UnitId><UnitType>2</UnitType><NationId>1</NationId><uint32>2</uint32><uint32>0</uint32>"
                    "<CombatTarget>2</CombatTarget>";
         }},
        {"an update without the flag is not stranded", [](UnitViews& t) { t.bridge.updateUnit(t.infantry); },
         [](const UnitViews& t) {
             return "<Id>103</Id><UnitId>" + t.infantryId() +
                    "</UnitId><NationId>1</NationId><uint32>3</uint32><uint32>1</uint32><boolean>0</boolean>";
         }},
        {"a stranded stack", [](UnitViews& t) { t.bridge.updateUnit(t.infantry, true); },
         [](const UnitViews& t) {
             return "<Id>103</Id><UnitId>" + t.infantryId() +
                    "</UnitId><NationId>1</NationId><uint32>3</uint32><uint32>1</uint32><boolean>1</boolean>";
         }},
        {"an update of a carrier with its current owner and cargo",
         [](UnitViews& t) {
             // Only the carrier changes hands: its own NationId becomes 1, while its cargo is
             // still expected under nations 4, 5 and 4.
             t.transport->setNation(t.nation(NationId::GERMANY));
             t.bridge.updateUnit(t.transport);
         },
         [](const UnitViews& t) {
             return "<Id>103</Id><UnitId>" + t.transportId() +
                    "</UnitId><NationId>1</NationId><uint32>1</uint32><uint32>2</uint32><boolean>0</boolean>"
                    "<LadedUnitList><LadedUnit>" + CARGO_ITEMS + "</LadedUnit><LadedUnit>" + SECOND_CARGO +
                    "</LadedUnit><LadedUnit>" + EMPTIED_CARGO + "</LadedUnit></LadedUnitList>";
         }},
        {"an attacking stack is never stranded",
         [](UnitViews& t) {
             // Loading the stack here makes the update end with a list of one entry, after the
             // flag, which stays 0 although the stack has no moves left.
             t.invader->addCargo(UnitType::INFANTRY, t.nation(NationId::GERMANY), 1, false);
             t.bridge.updateUnit(t.invader);
         },
         [](const UnitViews& t) {
             return "<Id>103</Id><UnitId>" + t.invaderId() +
                    "</UnitId><NationId>1</NationId><uint32>2</uint32><uint32>0</uint32><boolean>0</boolean>"
                    "<LadedUnitList><LadedUnit><UnitType>1</UnitType><NationId>1</NationId><uint32>1</uint32>"
                    "</LadedUnit></LadedUnitList>";
         }},
        {"removing a carrier names it alone", [](UnitViews& t) { t.bridge.removeUnit(t.transport); },
         [](const UnitViews& t) { return "<Id>105</Id><UnitId>" + t.transportId() + "</UnitId>"; }},
        {"removing an attacking stack", [](UnitViews& t) { t.bridge.removeUnit(t.invader); },
         [](const UnitViews& t) { return "<Id>105</Id><UnitId>" + t.invaderId() + "</UnitId>"; }},
    };
    for (const UnitCase& row : cases) {
        SCOPED_TRACE(row.what);
        row.send(*this);
        // The expected text is built after the view was sent, and the list must hold exactly that
        // one document.
        EXPECT_EQ(received(), std::vector<std::string>{viewDocument(row.idAndBody(*this))});
    }
}

} // namespace

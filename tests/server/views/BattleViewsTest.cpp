/*
 * Checks the documents the bridge sends for land, sea and raid battles. Each fixture puts German
 * units into a battle plan, hands them to a battle object and begins it; the tests then kill or
 * withdraw stacks directly on the battle, without going through the referee, and compare what the
 * player received in order. Starting or stopping a battle sends one document, while an update
 * sends three for land and sea (phase, attackers, defenders) and one for a raid. Expected items
 * read their id from a stack, so they must be built while that stack is still in the list being
 * searched.
 */
#include "server/battle/LandBattle.h"
#include "server/battle/RaidBattle.h"
#include "server/battle/SeaBattle.h"
#include "server/model/BattlePlan.h"
#include "server/model/CombatUnit.h"
#include "server/model/InvaderUnit.h"
#include "server/rules/Dice.h"
#include "server/rules/Referee.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/server/views/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Battles on the small board, with the rules they need; Germany attacks.
class BattleViews : public ViewTest {
public:
    InvaderUnit* invade(uint32_t site, const UnitType& type, uint32_t count)
    {
        return model.battlePlan(territory(site))->addInvader(type, nation(NationId::GERMANY), count, 1,
                                                             CombatTarget::TERRITORY);
    }
    const BattlePlan& plan(uint32_t site) { return *model.battlePlan(territory(site)); }

    // The first stack of the type in the list.
    template <typename Stacks>
    static auto* find(Stacks stacks, const UnitType& type)
    {
        // The iterator is taken by value, so the search uses up its own copy. Without a match the
        // test is marked as failed and null is returned, cast to the iterator's pointer type
        // because a deduced return type needs both returns to agree.
        while (stacks.hasNext()) {
            auto* stack = stacks.next();
            if (stack->unitType() == type)
                return stack;
        }
        ADD_FAILURE() << "no stack of type " << type.value();
        return static_cast<decltype(stacks.next())>(nullptr);
    }

    // A stack's item: its own UnitId, then the type, nation and count as given.
    static std::string unit(const BattleUnit* stack, const std::string& typeNationCount)
    {
        // The element stays open here so that sea battles can append a destination and cargo
        // before closing it; item() closes it at once for stacks shown with neither.
        return "<Unit><UnitId>" + idText(stack->unitId()) + "</UnitId>" + typeNationCount;
    }
    static std::string item(const BattleUnit* stack, const std::string& typeNationCount)
    {
        return unit(stack, typeNationCount) + "</Unit>";
    }

    Dice dice{1u};
    SequencedReferee referee{dice, model, bridge};
};

// Expected in the start documents of both land and sea battles, between the first number and the
// attackers; the raid's start document has no such flags.
const std::string FOUR_FALSE = "<boolean>0</boolean><boolean>0</boolean><boolean>0</boolean><boolean>0</boolean>";

// German armour (2) and a fighter attack 8, held by three British infantry.
class LandBattleViews : public BattleViews {
public:
    // The battle member already exists when this body runs, built from the plan before the
    // invade() calls below, so both sides enter through the add calls. The order of those calls is
    // the order in which the views list the stacks.
    LandBattleViews()
    {
        battle.addAttacker(*invade(8, UnitType::ARMOR, 2));
        battle.addAttacker(*invade(8, UnitType::FIGHTER, 1));
        battle.addDefender(*model.createCombatUnit(UnitType::INFANTRY, nation(NationId::UNITED_KINGDOM), 3, territory(8)));
        battle.begin();
    }

    BattleAttacker* armour() { return find(battle.attackers(), UnitType::ARMOR); }
    BattleAttacker* fighter() { return find(battle.attackers(), UnitType::FIGHTER); }
    BattleDefender* infantry() { return find(battle.defenders(), UnitType::INFANTRY); }

    LandBattle battle{plan(8), referee, false};
};

TEST_F(LandBattleViews, StartThenThePhaseAndEachSideThenStop)
{
    // Both texts are made before the battle changes. The armour is untouched and so appears with
    // the same text in the start and in the update, while the fighter leaves the attackers when it
    // is withdrawn and could no longer be found there.
    const std::string armourAlive = item(armour(), "<UnitType>2</UnitType><NationId>1</NationId><uint32>2</uint32>");
    const std::string fighterAlive = item(fighter(), "<UnitType>6</UnitType><NationId>1</NationId><uint32>1</uint32>");
    bridge.startLandBattle(battle);

    // Casualties due and casualties chosen are separate numbers: the attacker owes 1 and has
    // chosen none, which the view shows as 1 and 0; the defender owes 3 and has chosen 2, shown as
    // 3 and 2. The withdrawn fighter does not count as a casualty.
    battle.setAttackerCasualties(1);
    battle.setDefenderCasualties(3);
    battle.killDefender(infantry(), 2);
    battle.withdrawAttacker(fighter(), 1);
    bridge.updateLandBattle(battle);
    bridge.stopLandBattle(battle);

    // Killing 2 of 3 splits the stack, one infantry staying alive and two moving to the casualty
    // list, so each part is looked up in its own list.
    const std::string infantryLeft = item(infantry(), "<UnitType>1</UnitType><NationId>4</NationId><uint32>1</uint32>");
    const std::string infantryDead = item(find(battle.defenderCasualtyList(), UnitType::INFANTRY),
                                          "<UnitType>1</UnitType><NationId>4</NationId><uint32>2</uint32>");
    const std::string fighterWithdrawn = item(find(battle.withdrawnAttackers(), UnitType::FIGHTER),
                                              "<UnitType>6</UnitType><NationId>1</NationId><uint32>1</uint32>");
    EXPECT_EQ(received(),
              (std::vector<std::string>{
                  viewDocument("<Id>75</Id><TerritoryId>8</TerritoryId><BattlePhase>7</BattlePhase><uint32>1</uint32>" +
                               FOUR_FALSE + "<Attackers>" + armourAlive + fighterAlive + "</Attackers><Defenders>" +
                               item(infantry(), "<UnitType>1</UnitType><NationId>4</NationId><uint32>3</uint32>") +
                               "</Defenders>"),
                  viewDocument("<Id>130</Id><TerritoryId>8</TerritoryId><BattlePhase>7</BattlePhase><uint32>1</uint32>"),
                  viewDocument("<Id>76</Id><TerritoryId>8</TerritoryId><uint32>1</uint32><uint32>0</uint32><Alive>" +
                               armourAlive + "</Alive><Dead></Dead><Withdrawn>" + fighterWithdrawn + "</Withdrawn>"),
                  viewDocument("<Id>77</Id><TerritoryId>8</TerritoryId><uint32>3</uint32><uint32>2</uint32><Alive>" +
                               infantryLeft + "</Alive><Dead>" + infantryDead + "</Dead>"),
                  viewDocument("<Id>47</Id><TerritoryId>8</TerritoryId>")}));
}

// A defender that withdrew is in no land battle view; a side without stacks is an empty list.
TEST_F(LandBattleViews, WithdrawnDefendersAndEmptySidesAreNotListed)
{
    battle.withdrawDefender(infantry(), 3);
    bridge.startLandBattle(battle);
    bridge.updateLandBattle(battle);
    std::vector<std::string> views = received();
    ASSERT_EQ(views.size(), 4u);
    EXPECT_NE(views[0].find("<Defenders></Defenders>"), std::string::npos);
    EXPECT_EQ(views[3], viewDocument("<Id>77</Id><TerritoryId>8</TerritoryId><uint32>0</uint32><uint32>0</uint32>"
                                     "<Alive></Alive><Dead></Dead>"));
}

// In 7 German fighters (2), a battleship and two transports bound for 8 attack a British
// battleship and submarine; the first transport carries two entries of one infantry each, the
// second one armour.
class SeaBattleViews : public BattleViews {
public:
    SeaBattleViews()
    {
        // Two invade() calls give two separate transport stacks instead of one stack of two ships,
        // so each keeps its own cargo and destination.
        InvaderUnit* first = invade(7, UnitType::TRANSPORT, 1);
        first->addCargo(UnitType::INFANTRY, nation(NationId::GERMANY), 1, false);
        // The same type again as an entry of its own: the view lists two items of one infantry,
        // not one item of two.
        first->addCargo(UnitType::INFANTRY, nation(NationId::GERMANY), 1, true);
        first->setUnladeTerritory(territory(8));
        InvaderUnit* second = invade(7, UnitType::TRANSPORT, 1);
        second->addCargo(UnitType::ARMOR, nation(NationId::GERMANY), 1, true);
        second->setUnladeTerritory(territory(8));
        // The views follow this order, not the order in which the plan received the units, where
        // the transports came first.
        battle.addAttacker(*invade(7, UnitType::FIGHTER, 2));
        battle.addAttacker(*invade(7, UnitType::BATTLESHIP, 1));
        battle.addAttacker(*first);
        battle.addAttacker(*second);
        Nation* britain = nation(NationId::UNITED_KINGDOM);
        battle.addDefender(*model.createCombatUnit(UnitType::BATTLESHIP, britain, 1, territory(7)));
        battle.addDefender(*model.createCombatUnit(UnitType::SUBMARINE, britain, 1, territory(7)));
        battle.begin();
    }

    static std::string infantryOne() { return "<Unit><UnitType>1</UnitType><NationId>1</NationId><uint32>1</uint32></Unit>"; }
    static std::string armourOne() { return "<Unit><UnitType>2</UnitType><NationId>1</NationId><uint32>1</uint32></Unit>"; }

    SeaBattle battle{plan(7), referee};
};

TEST_F(SeaBattleViews, AttackersCarryTheirDestinationAndCargo)
{
    // Stacks are taken by position because find() would return the first transport both times. The
    // positions follow the order of the addAttacker() calls.
    AttackerIterator stacks = battle.attackers();
    const BattleAttacker* fighters = stacks.next();
    const BattleAttacker* battleship = stacks.next();
    const BattleAttacker* first = stacks.next();
    const BattleAttacker* second = stacks.next();
    bridge.startSeaBattle(battle);
    // 999 stands where a stack has no destination, as for the fighters and the battleship. This
    // text also closes the unit; toEight does not, because a cargo list follows it.
    const std::string none = "<TerritoryId>999</TerritoryId></Unit>";
    const std::string toEight = "<TerritoryId>8</TerritoryId>";
    EXPECT_EQ(received(),
              std::vector<std::string>{viewDocument(
                  "<Id>123</Id><TerritoryId>7</TerritoryId><BattlePhase>7</BattlePhase><uint32>1</uint32>" + FOUR_FALSE +
                  "<AttackerList>" + unit(fighters, "<UnitType>6</UnitType><NationId>1</NationId><uint32>2</uint32>") +
                  none + unit(battleship, "<UnitType>8</UnitType><NationId>1</NationId><uint32>1</uint32>") + none +
                  unit(first, "<UnitType>10</UnitType><NationId>1</NationId><uint32>1</uint32>") + toEight +
                  "<CargoList>" + infantryOne() + infantryOne() + "</CargoList></Unit>" +
                  unit(second, "<UnitType>10</UnitType><NationId>1</NationId><uint32>1</uint32>") + toEight +
                  "<CargoList>" + armourOne() + "</CargoList></Unit></AttackerList><DefenderList>" +
                  item(find(battle.defenders(), UnitType::BATTLESHIP),
                       "<UnitType>8</UnitType><NationId>4</NationId><uint32>1</uint32>") +
                  item(find(battle.defenders(), UnitType::SUBMARINE),
                       "<UnitType>9</UnitType><NationId>4</NationId><uint32>1</uint32>") +
                  "</DefenderList>")});
}

// Two aircraft and a ship chosen make three; a dead stack keeps its destination, a withdrawn one
// is shown without.
TEST_F(SeaBattleViews, TheUpdateCountsAircraftAndShipsAndHidesWhereWithdrawnStacksWereBound)
{
    AttackerIterator stacks = battle.attackers();
    BattleAttacker* fighters = stacks.next();
    BattleAttacker* battleship = stacks.next();
    BattleAttacker* first = stacks.next();
    BattleAttacker* second = stacks.next();
    // The update shows three numbers for the attackers: 4 casualties due, 1 ship hit and 3 chosen,
    // the last being 2 fighters plus 1 transport. For the defenders it shows 2 due and 1 chosen,
    // because the withdrawn battleship does not count.
    battle.setAttackerCasualties(4);
    battle.setShipHits(1);
    battle.setDefenderCasualties(2);
    battle.killAttacker(fighters, 2);
    // The transport goes down with its cargo, so the dead list shows both infantry items under it.
    battle.killShip(first, 1);
    battle.withdrawAttacker(second, 1);
    battle.killDefender(find(battle.defenders(), UnitType::SUBMARINE), 1);
    battle.withdrawDefender(find(battle.defenders(), UnitType::BATTLESHIP), 1);
    bridge.updateSeaBattle(battle);
    bridge.stopSeaBattle(battle);

    // Defenders who withdrew have a list of their own here, unlike in the land battle update. The
    // ids of the dead and withdrawn are read from the lists these stacks have moved to.
    EXPECT_EQ(received(),
              (std::vector<std::string>{
                  viewDocument("<Id>131</Id><TerritoryId>7</TerritoryId><BattlePhase>7</BattlePhase><uint32>1</uint32>"),
                  viewDocument("<Id>124</Id><TerritoryId>7</TerritoryId><uint32>4</uint32><uint32>1</uint32>"
                               "<uint32>3</uint32><AliveList>" +
                               unit(battleship, "<UnitType>8</UnitType><NationId>1</NationId><uint32>1</uint32>") +
                               "<TerritoryId>999</TerritoryId></Unit></AliveList><DeadList>" +
                               unit(find(battle.attackerCasualtyList(), UnitType::FIGHTER),
                                    "<UnitType>6</UnitType><NationId>1</NationId><uint32>2</uint32>") +
                               "<TerritoryId>999</TerritoryId></Unit>" +
                               unit(find(battle.attackerCasualtyList(), UnitType::TRANSPORT),
                                    "<UnitType>10</UnitType><NationId>1</NationId><uint32>1</uint32>") +
                               "<TerritoryId>8</TerritoryId><CargoList>" + infantryOne() + infantryOne() +
                               "</CargoList></Unit></DeadList><WithdrawnList>" +
                               unit(find(battle.withdrawnAttackers(), UnitType::TRANSPORT),
                                    "<UnitType>10</UnitType><NationId>1</NationId><uint32>1</uint32>") +
                               "<TerritoryId>999</TerritoryId><CargoList>" + armourOne() +
                               "</CargoList></Unit></WithdrawnList>"),
                  viewDocument("<Id>80</Id><TerritoryId>7</TerritoryId><uint32>2</uint32><uint32>1</uint32><Alive>"
                               "</Alive><Dead>" +
                               item(find(battle.defenderCasualtyList(), UnitType::SUBMARINE),
                                    "<UnitType>9</UnitType><NationId>4</NationId><uint32>1</uint32>") +
                               "</Dead><Withdrawn>" +
                               item(find(battle.withdrawnDefenders(), UnitType::BATTLESHIP),
                                    "<UnitType>8</UnitType><NationId>4</NationId><uint32>1</uint32>") +
                               "</Withdrawn>"),
                  viewDocument("<Id>52</Id><TerritoryId>7</TerritoryId>")}));
}

// Once the round's casualties are gone, the lists of the chosen are empty and the counts zero.
TEST_F(SeaBattleViews, AfterTheCasualtiesLeaveNoListHoldsThem)
{
    battle.killAttacker(find(battle.attackers(), UnitType::FIGHTER), 2);
    battle.removeCasualties();
    bridge.updateSeaBattle(battle);
    std::vector<std::string> views = received();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_NE(views[1].find("<uint32>0</uint32><uint32>0</uint32><uint32>0</uint32><AliveList>"), std::string::npos);
    EXPECT_NE(views[1].find("<DeadList></DeadList><WithdrawnList></WithdrawnList>"), std::string::npos);
    EXPECT_NE(views[2].find("<Dead></Dead><Withdrawn></Withdrawn>"), std::string::npos);
    // The empty dead and withdrawn lists would not reveal fighters put back among the living, so
    // the whole attacker document is searched for their type.
    EXPECT_EQ(views[1].find("<UnitType>6</UnitType>"), std::string::npos);
}

// German bombers (2) raid British 8.
class RaidBattleViews : public BattleViews {
public:
    // No defender is added: the bombers raid the territory itself, and the start document names
    // nation 4, its owner, where the other battles list defenders.
    RaidBattleViews()
    {
        battle.addAttacker(*invade(8, UnitType::BOMBER, 2));
        battle.begin();
    }

    // The count comes from the caller, not from the stack, so a text can describe an earlier state
    // of it.
    std::string bombers(const BattleUnit* stack, const char* count)
    {
        return item(stack, std::string("<UnitType>7</UnitType><NationId>1</NationId><uint32>") + count + "</uint32>");
    }

    RaidBattle battle{plan(8), referee};
};

TEST_F(RaidBattleViews, StartNamesTheOwnerThenTheUpdatesShowTheRaidersAndTheDamage)
{
    BattleAttacker* raiders = find(battle.attackers(), UnitType::BOMBER);
    const std::string before = bombers(raiders, "2");
    bridge.startRaidBattle(battle);
    bridge.updateRaidBattle(battle);
    // Gives 2 due, 1 chosen and 4 damage in the second update; after the next kill only the chosen
    // count changes, to 2.
    battle.setAttackerCasualties(2);
    battle.killAttacker(raiders, 1);
    battle.setDamage(4);
    bridge.updateRaidBattle(battle);
    const std::string half = bombers(raiders, "1");
    battle.killAttacker(raiders, 1);
    bridge.updateRaidBattle(battle);
    bridge.stopRaidBattle(battle);

    // Both texts use the same casualty stack: the first dead bomber and the second end up in one
    // stack that grows from 1 to 2 under the same id, so the id read at the end also fits the
    // earlier document.
    const std::string dead = bombers(find(battle.attackerCasualtyList(), UnitType::BOMBER), "1");
    const std::string allDead = bombers(find(battle.attackerCasualtyList(), UnitType::BOMBER), "2");
    EXPECT_EQ(received(),
              (std::vector<std::string>{
                  viewDocument("<Id>143</Id><TerritoryId>8</TerritoryId><NationId>4</NationId><BattlePhase>5"
                               "</BattlePhase><Attackers>" + before + "</Attackers>"),
                  viewDocument("<Id>85</Id><TerritoryId>8</TerritoryId><BattlePhase>5</BattlePhase><uint32>0</uint32>"
                               "<uint32>0</uint32><uint32>0</uint32><Alive>" + before + "</Alive><Dead></Dead>"),
                  viewDocument("<Id>85</Id><TerritoryId>8</TerritoryId><BattlePhase>5</BattlePhase><uint32>2</uint32>"
                               "<uint32>1</uint32><uint32>4</uint32><Alive>" + half + "</Alive><Dead>" +
                               dead + "</Dead>"),
                  viewDocument("<Id>85</Id><TerritoryId>8</TerritoryId><BattlePhase>5</BattlePhase><uint32>2</uint32>"
                               "<uint32>2</uint32><uint32>4</uint32><Alive></Alive><Dead>" + allDead + "</Dead>"),
                  viewDocument("<Id>61</Id><TerritoryId>8</TerritoryId>")}));
}

} // namespace

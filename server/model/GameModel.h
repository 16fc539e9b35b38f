#pragma once

#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitType.h"
#include "server/model/CombatUnit.h"
#include "server/model/ModelIterators.h"
#include "server/model/Nation.h"
#include "server/model/ReservedUnit.h"
#include "server/model/TerritoryKey.h"
#include "server/model/ValueRange.h"

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class BattlePlan;
class BorderGuard;
class FlakReport;
class GameData;
class InvaderUnit;
class Globe;
class InvasionPlan;
class RocketAttackReport;
class UnitLocations;
class XmlReader;
class XmlWriter;

using ReservedUnitList = std::list<std::unique_ptr<ReservedUnit>>;
using ReservedUnitRange = ValueRange<ReservedUnitList::const_iterator, YieldPointer>;
using NationOrderRange = ValueRange<std::vector<Nation*>::const_iterator, YieldPointer>;

// The board of one game: nations, territories and borders, the stacks on the board with their
// cargo and location, the stacks bought and not placed, the battle plans and reports of the turn
// and the turn order. It holds data and knows no rules: callers check what is legal. Every
// pointer it hands out stays valid until its record is removed or the model cleared.
class GameModel {
public:
    GameModel();
    ~GameModel();
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    // Back to the state right after construction.
    void clear();
    // Builds the board from the setup; on any failure the model is left cleared and the
    // exception passes on (bad_id for a row that names nothing).
    void newGame(const GameData& data);
    // Reads the saved lists that follow "Turn"; on any failure the model is left cleared and the
    // exception passes on (xml_read_error, boost::bad_lexical_cast, bad_id). Never half-read.
    void read(XmlReader& reader);
    // Appends the saved lists below the writer's current element. The turn order must hold the
    // five nations of a game.
    void write(XmlWriter& writer) const;

    Nation* addNation(const NationId& id, uint32_t treasury, uint32_t production);
    // Throws bad_id ("NationId").
    Nation* nation(const NationId& id) const;
    // Throws bad_turn when no game is set up.
    Nation* currentNation() const;
    // Ignored when the nation is not in the turn order.
    void setCurrentNation(const NationId& id);
    // Stops at the last nation.
    void advanceTurnOrder();
    bool isLastInTurnOrder() const;
    void restartTurnOrder() { m_current = 0; }
    // Throws bad_id ("NationId").
    uint32_t turnPosition(const NationId& id) const;
    NationOrderRange turnOrder() const { return {m_turnOrder.begin(), m_turnOrder.end()}; }

    // Throws bad_id ("TerritoryId").
    Territory* territory(const TerritoryId& id) const;
    // New iterations the caller deletes.
    Terrain* territories() const;
    bool areAdjacent(TerritoryKey a, TerritoryKey b) const;
    Terrain* adjacentTerritories(TerritoryKey territory) const;
    Neighborhood* neighborhood(TerritoryKey start) const;

    // A new stack (no moves left, not committed, CombatTarget::NONE) standing in the territory.
    CombatUnit* createCombatUnit(const UnitType& type, Nation* nation, uint32_t count,
                                 Territory* territory);
    // A stack with every field given; throws bad_id ("NationId", "TerritoryId").
    CombatUnit* addCombatUnit(const UnitType& type, const NationId& origin, const NationId& nation,
                              uint32_t count, uint32_t movesLeft, const TerritoryId& territory,
                              const CombatTarget& target, bool committed);
    // Throws bad_id ("UnitId").
    CombatUnit* combatUnit(const UnitId& id) const;
    bool isCombatUnit(const UnitId& id) const;
    // Throws bad_id ("UnitId").
    Territory* territoryOf(CombatUnit* unit) const;
    // New iterations the caller deletes; stacks with count 0 are yielded until removed.
    CombatForce* combatUnits() const;
    CombatForce* territoryUnits(TerritoryKey territory) const;
    CombatForce* nationUnits(const NationId& nation) const;
    // Deletes every stack with count 0, its cargo set to 0 first; the order of the others may
    // change. Then drops the empty cargo of the others.
    void removeEmptyUnits();
    void removeEmptyCargo();

    bool isCargo(const UnitId& id) const;
    // Both throw bad_id ("UnitId").
    CombatUnitCargo* findCargo(const UnitId& id) const;
    CombatUnit* findCarrier(const UnitId& id) const;

    // The model owns the stack from now on.
    void addReservedUnit(ReservedUnit* unit);
    ReservedUnitRange reservedUnits() const { return {m_reservedUnits.begin(), m_reservedUnits.end()}; }
    void clearReservedUnits() { m_reservedUnits.clear(); }

    bool hasBattlePlan(TerritoryKey site) const;
    // The site's plan, made when it has none; throws bad_id ("TerritoryId") for a site not on
    // the board.
    BattlePlan* battlePlan(TerritoryKey site);
    // Throws bad_id ("TerritoryId") when the site has no plan.
    BattlePlan* findBattlePlan(TerritoryKey site) const;
    void removeBattlePlan(BattlePlan* plan);
    // A new iteration the caller deletes.
    BattlePlanIterator* battlePlans() const;

    // Never null.
    FlakReport* flakReport() const { return m_flakReport.get(); }
    void resetFlakReport();
    bool hasRocketAttackReport() const { return m_rocketAttackReport != nullptr; }
    // Null when there is none.
    RocketAttackReport* rocketAttackReport() const { return m_rocketAttackReport.get(); }
    void setRocketAttackReport(Nation* nation, uint32_t damage);
    void clearRocketAttackReport();

    using CombatUnitList = std::list<std::unique_ptr<CombatUnit>>;

private:
    struct CargoHit {
        CombatUnit* carrier;
        CombatUnitCargo* cargo;
    };

    CargoHit searchCargo(const UnitId& id) const;
    CombatUnitList::iterator partitionEmptyUnits();
    void buildFrom(const GameData& data);
    void writeNations(XmlWriter& writer) const;
    void writeBoard(XmlWriter& writer) const;
    void writeUnits(XmlWriter& writer) const;
    void writeTurnParts(XmlWriter& writer) const;
    void readLists(XmlReader& reader);
    void readNations(XmlReader& reader);
    void readBoard(XmlReader& reader);
    void readUnits(XmlReader& reader);
    void readTurnParts(XmlReader& reader);
    void readPlan(XmlReader& reader);
    void readCargo(XmlReader& reader, CombatUnit& carrier) const;
    void readCargo(XmlReader& reader, InvaderUnit& carrier) const;
    void swap(GameModel& other) noexcept;

    std::vector<std::unique_ptr<Nation>> m_nations;
    // The first nation of each identifier value, so a look-up does not walk the list.
    std::unordered_map<uint32_t, Nation*> m_nationIndex;
    CombatUnitList m_combatUnits;
    ReservedUnitList m_reservedUnits;
    std::unique_ptr<Globe> m_globe;
    std::unique_ptr<BorderGuard> m_borderGuard;
    std::unique_ptr<UnitLocations> m_locations;
    std::unique_ptr<InvasionPlan> m_invasionPlan;
    std::unique_ptr<FlakReport> m_flakReport;
    std::unique_ptr<RocketAttackReport> m_rocketAttackReport;
    std::vector<Nation*> m_turnOrder;
    uint32_t m_current = 0;
};

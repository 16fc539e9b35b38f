#pragma once

#include "server/model/CombatMoves.h"
#include "server/sequence/CombatMoveAuditor.h"
#include "server/sequence/PhaseState.h"

#include <boost/mpl/list.hpp>

#include <cstdint>
#include <map>
#include <vector>

class BattlePlan;
class CombatUnit;
class CombatUnitCargo;
class InvaderUnit;
class Territory;
class TerritoryId;
class UnitId;
class UnitMoveId;

// The third phase of a nation's turn: the nation plans its attacks as moves in a book, one move
// edited at a time, while nothing moves on the board. Ending the action carries every move out
// at once (battle plans, landings, anti-aircraft fire, rockets and raids, captures), pays for
// the neutral territories entered and passes on to the combat resolution.
class CombatMovementState : public PhaseState<CombatMovementState> {
public:
    using reactions = boost::mpl::list<
        boost::statechart::custom_reaction<AbortMoveEvent>, boost::statechart::custom_reaction<BeginMoveEvent>,
        boost::statechart::custom_reaction<ChangeMoveSizeEvent>, boost::statechart::custom_reaction<EndActionEvent>,
        boost::statechart::custom_reaction<EndMoveEvent>, boost::statechart::custom_reaction<GetMoveableStateEvent>,
        boost::statechart::custom_reaction<GetMoveableUnitsEvent>,
        boost::statechart::custom_reaction<GetPurchasedUnitsEvent>,
        boost::statechart::custom_reaction<LadeUnitFromEvent>, boost::statechart::custom_reaction<MoveToTerritoryEvent>,
        boost::statechart::custom_reaction<MoveToUnitEvent>, boost::statechart::custom_reaction<SaveGameEvent>,
        boost::statechart::custom_reaction<UnladeToTerritoryEvent>>;

    // Gives the nation's units their moves for the phase and opens the combat movement tool.
    // Throws bad_turn when no nation is current.
    explicit CombatMovementState(my_context context);
    ~CombatMovementState() override;
    // Left for the combat resolution: the nation pays the neutrality cost and the tool closes.
    void exit();

    const ActionId& actionId() const override { return ActionId::COMBAT_MOVEMENT; }

    // Each reaction refuses by leaving the response untouched; an accepted change of the book
    // sends the moves changed and then a refresh.
    using PhaseState::react;
    result react(const AbortMoveEvent& event);
    result react(const BeginMoveEvent& event);
    result react(const ChangeMoveSizeEvent& event);
    result react(const EndActionEvent& event);
    result react(const EndMoveEvent& event);
    result react(const GetMoveableStateEvent& event);
    result react(const GetMoveableUnitsEvent& event);
    result react(const GetPurchasedUnitsEvent& event);
    result react(const LadeUnitFromEvent& event);
    result react(const MoveToTerritoryEvent& event);
    result react(const MoveToUnitEvent& event);
    result react(const UnladeToTerritoryEvent& event);

private:
    // A transport stack split off for the units that boarded it, and the load they make.
    struct SplitTransport {
        CombatUnit* stack;
        uint32_t load;
    };
    // Ships that carry cargo into a battle, and the single ships split off each.
    using SplitShips = std::multimap<InvaderUnit*, InvaderUnit*>;
    using SplitTransports = std::map<CombatUnit*, SplitTransport>;
    // Times each neutral land territory was entered, by territory id value.
    using NeutralEntries = std::map<uint32_t, uint32_t>;

    // The handlers: each returns whether the action was taken. They look up every identifier
    // of the request before they change anything; a look-up that fails throws bad_id.
    bool beginMove(const BeginMoveEvent& event);
    bool changeMoveSize(const ChangeMoveSizeEvent& event);
    bool moveToTerritory(const MoveToTerritoryEvent& event);
    bool endMove(const EndMoveEvent& event);
    bool abortMove(const AbortMoveEvent& event);
    bool moveToUnit(const MoveToUnitEvent& event);
    bool ladeUnitFrom(const LadeUnitFromEvent& event);
    bool unladeToTerritory(const UnladeToTerritoryEvent& event);
    bool getMoveableState(const GetMoveableStateEvent& event);
    bool getMoveableUnits(const GetMoveableUnitsEvent& event);
    bool getPurchasedUnits(const GetPurchasedUnitsEvent& event);
    // Whether the phase may end: no move current or open, the neutrality cost affordable, every
    // fighter able to land, and every record that the moves name there, so that carrying them
    // out cannot fail half-way. A failed look-up throws bad_id.
    bool mayEnd();
    bool checkBook();
    // Carries every move out, then the captures, and takes the moves left of the nation's units.
    void carryOutBook();

    // Runs the handler; when it takes the action, announces the book's changes, accepts the
    // response and asks for a refresh.
    template <typename Event>
    result changeBook(const Event& event, bool (CombatMovementState::*handler)(const Event&));
    // Runs a query handler and accepts the response when it answers; sends nothing.
    template <typename Event>
    result answer(const Event& event, bool (CombatMovementState::*handler)(const Event&));

    // The entry: moves for the phase on every stack of the nation and its cargo.
    void grantMoves();
    bool grantCargoMoves(CombatUnit& carrier);
    // The book's changes to the players; the book forgets them.
    void showMoves();

    // The current move when it has the id; null otherwise.
    CombatMove* currentMove(const UnitMoveId& id) const;
    // The same, and only while it is open.
    CombatMove* openMove(const UnitMoveId& id) const;
    // The closed move that carries the stack's units boarded onto the move; null when none.
    CombatMove* boardingMove(const CombatUnit& stack, const CombatMove& carrying) const;
    bool holdsRocketMove() const;
    // A closed move puts units ashore in the territory: an unlading, a landing from a boarded
    // transport or a cargo move.
    bool holdsLandingAt(const Territory& territory) const;
    bool holdsBombardmentOf(const Territory& territory) const;
    bool holdsStackMoveOf(const UnitId& unit) const;
    static bool isComplex(const UnitType& type);

    // BeginMove.
    CombatMove* beginCargoMove(const UnitId& cargoId);
    CombatMove* beginStackMove(const UnitId& unitId);
    // The stack's cargo that closed moves leave aboard travels with its move.
    void ladeCargoAboard(CombatMove& move, CombatUnit& stack);
    // MoveToTerritory.
    bool mayStepTo(const CombatMove& move, Territory& next) const;
    bool mayStepLaded(const CombatMove& move, Territory& next) const;
    bool mayBombard(const CombatMove& move, Territory& next) const;
    bool mayLeave(const CombatMove& move, Territory& next) const;
    // EndMove.
    bool mayEndAt(const CombatMove& move) const;
    // Moves an aircraft move has left after its steps; none for other units.
    uint32_t movesRemaining(const CombatMove& move) const;
    bool mayBomberEnd(const CombatMove& move, uint32_t remaining) const;
    // AbortMove.
    bool mayAbortClosed(const CombatMove& move) const;
    // Takes the move out of the book with the moves of the units it picked up.
    void takeBack(const CombatMove& move);
    // MoveToUnit.
    bool aimRocket(CombatMove& move, CombatUnit& target, Territory& site);
    bool ladeOntoTransport(CombatMove& move, CombatUnit& transport, Territory& site);
    bool aimRaid(CombatMove& move, CombatUnit& target, Territory& site);
    // LadeUnitFrom: the room on the moving transports for count more units of the stack.
    bool hasRoomFor(const CombatMove& move, const CombatUnit& stack, uint32_t count) const;
    void boardOne(CombatMove& move, CombatUnit& stack);
    // UnladeToTerritory: whether some cargo of the move's nation would go ashore.
    bool hasCargoToUnlade(const CombatMove& move) const;
    void unladeCargo(CombatMove& move);

    // The neutrality cost follows the neutral territories entered.
    void enterNeutral(Territory& territory);
    void leaveNeutral(const CombatMove& move);
    void leaveNeutral(const Territory& territory);
    void priceNeutrality();

    // The end of the phase: the moves in the order they are carried out (cargo moves, boarded
    // units, territory moves, unit-target moves), and the step of each kind. Every step first
    // announces the move as carried out.
    std::vector<CombatMove*> movesInOrder() const;
    void carryOut(CombatMove& move);
    void carryOutCargoMove(CombatMove& move);
    void carryOutBoarding(CombatMove& move);
    void carryOutTerritoryMove(CombatMove& move);
    // The anti-aircraft fire along the path on count aircraft of the move, counted in the flak
    // report; returns the aircraft hit.
    uint32_t fireFlak(const CombatMove& move, uint32_t aircraft);
    // A rocket attack or a bombing raid.
    void fireRocket(CombatMove& move);
    // The territories of the move's path that the end may capture.
    void listCaptures(const CombatMove& move);
    // count units of the move's type and nation join the committed stack of that kind in the
    // territory, or a new committed stack.
    void joinTerritory(const CombatMove& move, Territory& territory, uint32_t count);
    // The move's units, with what they carry, attack as invaders of the plan.
    void joinPlan(CombatMove& move, BattlePlan& plan);
    void stowCargo(InvaderUnit& invader, const CombatMoveCargo& cargo, BattlePlan& plan);
    // The move's cargo unladed goes ashore in its unlade territory.
    void land(CombatMove& move);
    void landInPlan(CombatMove& move, Territory& shore);
    void landInTerritory(CombatMove& move, Territory& shore);
    // The transports that land units laded onto by boarding them leave their stack.
    void splitUsedTransports(const CombatMove& move);
    // The stack loses count units; the players see it changed or removed.
    void shrinkStack(CombatUnit& stack, uint32_t count);
    void makeCaptures();
    // The nation's units and cargo have no moves left, save aircraft in attacked territories.
    void endMovesLeft();

    CombatMoves m_moves;
    // The move being edited; null when none is.
    CombatMove* m_current = nullptr;
    // Territories to capture once the moves are carried out, in the order met.
    std::vector<Territory*> m_captures;
    SplitShips m_splitShips;
    SplitTransports m_splitTransports;
    NeutralEntries m_neutralEntries;
    CombatMoveAuditor m_auditor;
};

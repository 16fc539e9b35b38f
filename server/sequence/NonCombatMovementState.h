#pragma once

#include "server/model/NonCombatMoves.h"
#include "server/sequence/NonCombatMoveRules.h"
#include "server/sequence/PhaseState.h"

#include <boost/mpl/list.hpp>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class BeginMoveResponse;
class CombatUnit;
class GameMasterResponse;
class GetMoveableStateResponse;
class GetMoveableUnitsResponse;
class NonCombatMove;
class UnitType;

// The fifth phase of a nation's turn: after the battles the nation moves what may still move,
// lands its aircraft and loads and unloads its transports and carriers. Every move is planned
// in the phase's book, one open move at a time, and shown through the move views; the board
// changes only when the nation ends the action, which applies the whole book, merges like
// stacks, takes off the aircraft that did not land and passes on to the placement.
class NonCombatMovementState : public PhaseState<NonCombatMovementState> {
public:
    using reactions = boost::mpl::list<
        boost::statechart::custom_reaction<AbortMoveEvent>, boost::statechart::custom_reaction<BeginMoveEvent>,
        boost::statechart::custom_reaction<ChangeMoveSizeEvent>, boost::statechart::custom_reaction<EndActionEvent>,
        boost::statechart::custom_reaction<EndMoveEvent>, boost::statechart::custom_reaction<GetMoveableStateEvent>,
        boost::statechart::custom_reaction<GetMoveableUnitsEvent>,
        boost::statechart::custom_reaction<GetPurchasedUnitsEvent>,
        boost::statechart::custom_reaction<LadeToMoveEvent>, boost::statechart::custom_reaction<LadeToUnitEvent>,
        boost::statechart::custom_reaction<LadeUnitFromEvent>,
        boost::statechart::custom_reaction<MoveToTerritoryEvent>,
        boost::statechart::custom_reaction<MoveToUnitEvent>, boost::statechart::custom_reaction<SaveGameEvent>,
        boost::statechart::custom_reaction<UnladeToTerritoryEvent>>;

    // Gives the nation's units their moves for the phase and shows the aircraft that must land.
    explicit NonCombatMovementState(my_context context);
    // Left for the placement: the movement tool closes.
    void exit();

    const ActionId& actionId() const override { return ActionId::NON_COMBAT_MOVEMENT; }

    using PhaseState::react;
    result react(const AbortMoveEvent& event);
    result react(const BeginMoveEvent& event);
    result react(const ChangeMoveSizeEvent& event);
    result react(const EndActionEvent& event);
    result react(const EndMoveEvent& event);
    result react(const GetMoveableStateEvent& event);
    result react(const GetMoveableUnitsEvent& event);
    result react(const GetPurchasedUnitsEvent& event);
    result react(const LadeToMoveEvent& event);
    result react(const LadeToUnitEvent& event);
    result react(const LadeUnitFromEvent& event);
    result react(const MoveToTerritoryEvent& event);
    result react(const MoveToUnitEvent& event);
    result react(const UnladeToTerritoryEvent& event);

private:
    // Entry: the moves of one stack and its cargo for this phase; true when any changed.
    bool prepareMoves(CombatUnit& stack);

    // The deciding part of each move request: each looks up all it needs before it changes
    // anything, and when it accepts, sends the views and accepts the response. False when refused.
    bool abortMove(const UnitMoveId& id, GameMasterResponse& response);
    bool beginMove(const UnitId& id, BeginMoveResponse& response);
    NonCombatMove* beginCargoMove(const UnitId& id);
    NonCombatMove* beginStackMove(const UnitId& id);
    bool changeMoveSize(const UnitMoveId& id, int32_t change, GameMasterResponse& response);
    bool endMove(const UnitMoveId& id, GameMasterResponse& response);
    bool ladeToMove(const UnitMoveId& id, const UnitMoveId& targetId, GameMasterResponse& response);
    bool ladeToUnit(const UnitMoveId& id, const UnitId& carrierId, GameMasterResponse& response);
    bool ladeUnitFrom(const UnitMoveId& id, const UnitId& boarderId, uint32_t count, GameMasterResponse& response);
    bool moveToTerritory(const UnitMoveId& id, const TerritoryId& territoryId, GameMasterResponse& response);
    bool moveToUnit(const UnitMoveId& id, const UnitId& transportId, GameMasterResponse& response);
    bool unladeToTerritory(const UnitMoveId& id, const TerritoryId& territoryId, GameMasterResponse& response);
    bool listMoveableState(const UnitId& id, GetMoveableStateResponse& response);
    bool listMoveableUnits(GetMoveableUnitsResponse& response);

    // The open move with that id; null when there is none.
    NonCombatMove* openMove(const UnitMoveId& id) const;
    // The same, when it is not closed and, when boundForTerritory, not bound for a unit or a move.
    NonCombatMove* plannedMove(const UnitMoveId& id, bool boundForTerritory) const;
    // Whether a step of a move that has not boarded a transport may go there.
    bool mayStep(const NonCombatMove& move, Territory& next) const;
    // Whether the move may end where it stands.
    bool mayEndAt(const NonCombatMove& move) const;
    // Puts what the stack carries and has not moved yet into the move's cargo.
    void attachCargo(NonCombatMove& move, CombatUnit& stack) const;
    // Room that the ended stack moves joined to the move take.
    uint64_t joinedLoad(const NonCombatMove& move) const;
    // Units of the carrier type that the room needs; 0 for no room or a type that carries nothing.
    uint32_t carriersFor(const UnitType& carrier, uint64_t room) const;
    // The ended move of the stack that boarded the move from the shore; null when there is none.
    NonCombatMove* joinedMoveOf(const CombatUnit& stack, const NonCombatMove& move) const;
    // The views of an accepted move request: the book's changes, the stack after them when one
    // is given, then the response and a redraw.
    bool acceptMove(GameMasterResponse& response, CombatUnit* after = nullptr);
    // The stack with the flag of an air stack that must still land.
    void showStack(CombatUnit& stack);

    // The end of the phase, in its order.
    // Every record that the moves name exists, so that applying them cannot fail half-way.
    bool checkBook();
    void applyBook();
    void commitMoves();
    // The cargo stacks of its own stack that a move takes along, and how many of each.
    using TakenCargo = std::vector<std::pair<UnitId, uint32_t>>;
    void commitStackMove(NonCombatMove& move, const TakenCargo& taken);
    void commitCargoMove(NonCombatMove& move);
    // The moved units join the move they are bound for, which takes them along.
    void joinMove(const NonCombatMove& move);
    void loadCargo(CombatUnit& carrier, const UnitType& type, Nation* nation, uint32_t count);
    void splitCarrier(CombatUnit& carrier, const UnitType& type, Nation* nation, uint32_t count);
    static void addCargo(CombatUnit& stack, const UnitType& type, Nation* nation, uint32_t count);
    // The stack loses the moved units; it leaves the map when none are left.
    void leaveStack(CombatUnit& stack, uint32_t size);
    void mergeStacks(Nation* nation);
    void settleUnits();
    void clearAttacks();

    NonCombatMoves m_moves;
    NonCombatMoveRules m_rules;
    NonCombatMove* m_openMove = nullptr;
    // The single-unit stacks split off each carrier stack while cargo was loaded, in order.
    std::multimap<const CombatUnit*, CombatUnit*> m_splits;
};

#pragma once

#include "server/model/DeploymentList.h"
#include "server/sequence/PhaseState.h"

#include <boost/mpl/list.hpp>

#include <cstdint>

class Deployment;
class DeployUnitRequest;
class Territory;

// The sixth phase of a nation's turn: the nation places the units it bought, one at a time, in
// its territories with an industrial complex and in the sea zones beside them, each complex
// producing no more than its limit. Nothing reaches the board before the nation ends the
// action; units left unplaced then are lost.
class PlaceUnitsState : public PhaseState<PlaceUnitsState> {
public:
    using reactions = boost::mpl::list<boost::statechart::custom_reaction<DeployUnitEvent>,
                                       boost::statechart::custom_reaction<EndActionEvent>,
                                       boost::statechart::custom_reaction<GetPurchasedUnitsEvent>,
                                       boost::statechart::custom_reaction<RecallUnitEvent>,
                                       boost::statechart::custom_reaction<SaveGameEvent>>;

    // Every bought unit is still to place.
    explicit PlaceUnitsState(my_context context);
    // Left for the income collection: the placement tool closes.
    void exit();

    const ActionId& actionId() const override { return ActionId::PLACE_UNITS; }

    using PhaseState::react;
    result react(const DeployUnitEvent& event);
    result react(const EndActionEvent& event);
    result react(const GetPurchasedUnitsEvent& event);
    result react(const RecallUnitEvent& event);

private:
    // Places one unit; false, changing nothing, when the rules do not allow it.
    bool deploy(const DeployUnitRequest& request);
    // The territory whose complex produces a unit of the type placed there; null when none may.
    Territory* landProducer(const UnitType& type, Territory& land);
    Territory* seaProducer(const UnitType& type, Territory& zone);
    // A complex of the nation, held since before this turn, that still has room.
    bool mayProduce(Territory& territory);
    uint32_t spareRoom(Territory& territory);
    // Puts the units of one placement on the board, joining a like stack without cargo.
    void placeUnits(const Deployment& placement);
    void showPlacements();

    DeploymentList m_deployments;
};

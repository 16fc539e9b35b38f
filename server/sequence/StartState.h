#pragma once

#include "server/sequence/ActionSequence.h"
#include "server/sequence/CollectIncomeState.h"
#include "server/sequence/CombatMovementState.h"
#include "server/sequence/NonCombatMovementState.h"
#include "server/sequence/PlaceUnitsState.h"
#include "server/sequence/PurchaseState.h"
#include "server/sequence/ResearchState.h"
#include "server/sequence/ResolveCombatState.h"
#include "server/rules/TurnEvents.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/transition.hpp>

// The state before any phase: it holds nothing, sends nothing and reacts only to the ways in,
// each entering its phase for the nation whose turn it is.
class StartState : public boost::statechart::simple_state<StartState, ActionSequence> {
public:
    using reactions = boost::mpl::list<
        boost::statechart::transition<StartResearchEvent, ResearchState>,
        boost::statechart::transition<StartPurchaseEvent, PurchaseState>,
        boost::statechart::transition<StartCombatMovementEvent, CombatMovementState>,
        boost::statechart::transition<StartResolveCombatEvent, ResolveCombatState>,
        boost::statechart::transition<StartNonCombatMovementEvent, NonCombatMovementState>,
        boost::statechart::transition<StartPlaceUnitsEvent, PlaceUnitsState>,
        boost::statechart::transition<StartCollectIncomeEvent, CollectIncomeState>>;
};

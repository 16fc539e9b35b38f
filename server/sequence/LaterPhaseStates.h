#pragma once

#include "server/requests/EndActionResponse.h"
#include "server/sequence/PhaseState.h"
#include "server/sequence/PlaceUnitsState.h"
#include "server/sequence/ResolveCombatState.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/transition.hpp>

// The movement phases, as far as the turn needs them to pass: each announces itself at its
// entry, can be saved, and passes on when the nation ends the action.
template <const ActionId& ACTION, typename Next>
class LaterPhaseState : public PhaseState<LaterPhaseState<ACTION, Next>> {
    using Base = PhaseState<LaterPhaseState<ACTION, Next>>;

public:
    using reactions = boost::mpl::list<boost::statechart::custom_reaction<EndActionEvent>,
                                       boost::statechart::custom_reaction<SaveGameEvent>>;

    explicit LaterPhaseState(typename Base::my_context context) : Base(context) { this->announceTurn(); }

    const ActionId& actionId() const override { return ACTION; }

    using Base::react;
    typename Base::result react(const EndActionEvent& event)
    {
        event.response().setAccepted();
        return this->template transit<Next>();
    }
};

using NonCombatMovementState = LaterPhaseState<ActionId::NON_COMBAT_MOVEMENT, PlaceUnitsState>;

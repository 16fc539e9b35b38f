#pragma once

#include "server/requests/EndActionResponse.h"
#include "server/sequence/PhaseState.h"
#include "server/sequence/ResearchState.h"
#include "server/sequence/ResolveCombatState.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/transition.hpp>

#include <type_traits>

// The phases from the combat movement to the collection of income, as far as the turn needs
// them to pass: each announces itself at its entry, can be saved, and passes on when the nation
// ends the action. The last one hands the turn to the next nation of the turn order, the first
// one again after the last, whose research comes next.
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
        if constexpr (std::is_same_v<Next, ResearchState>) {
            if (this->m_model.isLastInTurnOrder())
                this->m_model.restartTurnOrder();
            else
                this->m_model.advanceTurnOrder();
        }
        event.response().setAccepted();
        return this->template transit<Next>();
    }
};

using CollectIncomeState = LaterPhaseState<ActionId::COLLECT_INCOME, ResearchState>;
using PlaceUnitsState = LaterPhaseState<ActionId::PLACE_UNITS, CollectIncomeState>;
using NonCombatMovementState = LaterPhaseState<ActionId::NON_COMBAT_MOVEMENT, PlaceUnitsState>;

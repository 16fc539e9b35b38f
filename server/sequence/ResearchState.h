#pragma once

#include "foundation/ids/TechnologyId.h"
#include "server/sequence/PhaseState.h"

#include <boost/mpl/list.hpp>

#include <cstdint>
#include <vector>

// The first phase of a nation's turn: the nation chooses a number of research dice, as often as
// it likes; ending the action pays 5 for each, rolls them and passes on to the purchase.
class ResearchState : public PhaseState<ResearchState> {
public:
    using reactions = boost::mpl::list<boost::statechart::custom_reaction<SetInvestmentEvent>,
                                       boost::statechart::custom_reaction<EndActionEvent>,
                                       boost::statechart::custom_reaction<SaveGameEvent>>;

    // Offers as many dice as the treasury pays for.
    explicit ResearchState(my_context context);
    // Left for the purchase: the nation's treasury and technologies, then what it gained.
    void exit();

    const ActionId& actionId() const override { return ActionId::RESEARCH; }

    using PhaseState::react;
    result react(const SetInvestmentEvent& event);
    result react(const EndActionEvent& event);

private:
    // Pays for the dice chosen and rolls them; false, changing nothing, when they cannot be paid.
    bool payAndRoll();

    uint32_t m_dice = 0;
    uint32_t m_largestDice;
    std::vector<TechnologyId> m_gained;
};

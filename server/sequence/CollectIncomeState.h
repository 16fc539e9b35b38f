#pragma once

#include "server/model/GameOverStats.h"
#include "server/sequence/PhaseState.h"

#include <boost/mpl/list.hpp>

#include <optional>

// The last phase of a nation's turn: ending the action clears the conquests of the turn, pays
// the nation its income unless its capital is in other hands, and decides whether a team has
// won. At the end of a round only the income of the first team counts, within a round only the
// capitals. Without a winner the turn passes to the next nation's research; with one, the game
// is over and the action is answered not accepted.
class CollectIncomeState : public PhaseState<CollectIncomeState> {
public:
    using reactions = boost::mpl::list<boost::statechart::custom_reaction<EndActionEvent>,
                                       boost::statechart::custom_reaction<SaveGameEvent>>;

    explicit CollectIncomeState(my_context context);

    const ActionId& actionId() const override { return ActionId::COLLECT_INCOME; }

    using PhaseState::react;
    result react(const EndActionEvent& event);

private:
    // Looks up every capital that the end of the turn asks about: a failure refuses the action
    // before anything has changed.
    void lookUpCapitals() const;
    void clearConquests();
    void collectIncome(bool capitalLost);
    // The winner at the end of this turn, if any.
    std::optional<GameOverStats> verdict() const;
};

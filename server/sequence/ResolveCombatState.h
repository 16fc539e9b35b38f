#pragma once

#include "server/sequence/PhaseState.h"

#include <boost/mpl/list.hpp>

#include <memory>
#include <vector>

class BattlePlan;
class CombatBattle;
class Territory;
class TerritoryId;

// The fourth phase of a nation's turn: the planned battles are fought one site at a time. The
// nation begins the battle of a site, every battle request naming that site goes to it, and
// ending it settles the site; the phase ends once no battle plan is left. Raids come before any
// other battle, and a sea battle before the landings that come from it.
class ResolveCombatState : public PhaseState<ResolveCombatState> {
public:
    using reactions = boost::mpl::list<
        boost::statechart::custom_reaction<BeginBattleEvent>, boost::statechart::custom_reaction<BeginWithdrawEvent>,
        boost::statechart::custom_reaction<EndActionEvent>, boost::statechart::custom_reaction<EndBattleEvent>,
        boost::statechart::custom_reaction<EndWithdrawEvent>, boost::statechart::custom_reaction<FireAttackerEvent>,
        boost::statechart::custom_reaction<FireDefenderEvent>, boost::statechart::custom_reaction<GetAttackersEvent>,
        boost::statechart::custom_reaction<GetBattleStateEvent>, boost::statechart::custom_reaction<GetDefendersEvent>,
        boost::statechart::custom_reaction<GetPurchasedUnitsEvent>,
        boost::statechart::custom_reaction<KillAttackerEvent>, boost::statechart::custom_reaction<KillDefenderEvent>,
        boost::statechart::custom_reaction<ReinstateUnitEvent>,
        boost::statechart::custom_reaction<RemoveCasualtiesEvent>,
        boost::statechart::custom_reaction<RemoveWithdrawalsEvent>,
        boost::statechart::custom_reaction<ResurrectAttackerEvent>,
        boost::statechart::custom_reaction<ResurrectDefenderEvent>, boost::statechart::custom_reaction<SaveGameEvent>,
        boost::statechart::custom_reaction<WithdrawUnitEvent>>;

    // Announces the flak and rocket reports of the turn with the sites to fight.
    explicit ResolveCombatState(my_context context);
    // A battle still in progress goes with the state.
    ~ResolveCombatState() override;
    // Left for the non-combat movement.
    void exit();

    const ActionId& actionId() const override { return ActionId::RESOLVE_COMBAT; }

    result react(const BeginBattleEvent& event);
    result react(const BeginWithdrawEvent& event);
    result react(const EndActionEvent& event);
    result react(const EndBattleEvent& event);
    result react(const EndWithdrawEvent& event);
    result react(const FireAttackerEvent& event);
    result react(const FireDefenderEvent& event);
    result react(const GetAttackersEvent& event);
    result react(const GetBattleStateEvent& event);
    result react(const GetDefendersEvent& event);
    result react(const GetPurchasedUnitsEvent& event);
    result react(const KillAttackerEvent& event);
    result react(const KillDefenderEvent& event);
    result react(const ReinstateUnitEvent& event);
    result react(const RemoveCasualtiesEvent& event);
    result react(const RemoveWithdrawalsEvent& event);
    result react(const ResurrectAttackerEvent& event);
    result react(const ResurrectDefenderEvent& event);
    result react(const SaveGameEvent& event);
    result react(const WithdrawUnitEvent& event);

private:
    // The sites of the plans left, in the model's order.
    std::vector<TerritoryId> battleSites() const;
    // The battle that the site may begin now; null when it may not.
    std::unique_ptr<CombatBattle> battleFor(Territory& site) const;
    bool hasPendingSeaBattle(const Territory& site) const;
    uint32_t countRaidSites() const;
    bool hasRaiders(const BattlePlan& plan) const;
    // Whether the battle in progress is fought at the site.
    bool isBattleAt(const TerritoryId& site) const;
    // Hands the request to the battle in progress when it names its site; a failure refuses it.
    template <typename Event, typename Call>
    result forward(const Event& event, const TerritoryId& site, Call call);
    template <typename Response, typename Iterator>
    static void listStacks(Response& response, Iterator stacks);
    // A request of a kind with its player, or without.
    template <typename Event, typename Operation>
    result forwardFromPlayer(const Event& event, Operation operation);
    template <typename Event, typename Operation>
    result forwardFromNation(const Event& event, Operation operation);

    std::unique_ptr<CombatBattle> m_battle;
};

#pragma once

#include "server/model/PurchaseList.h"
#include "server/sequence/PhaseState.h"

#include <boost/mpl/list.hpp>

#include <cstdint>

class UnitType;

// The second phase of a nation's turn: the nation orders units from a fixed offer, changing the
// order freely; ending the action pays the whole order, which becomes the units to place later,
// and passes on to the combat movement.
class PurchaseState : public PhaseState<PurchaseState> {
public:
    using reactions = boost::mpl::list<boost::statechart::custom_reaction<BuyUnitEvent>,
                                       boost::statechart::custom_reaction<SellUnitEvent>,
                                       boost::statechart::custom_reaction<EndActionEvent>,
                                       boost::statechart::custom_reaction<SaveGameEvent>>;

    // Offers the ten types that can be bought at the current nation's prices.
    explicit PurchaseState(my_context context);
    // Left for the combat movement: the purchase tool closes.
    void exit();

    const ActionId& actionId() const override { return ActionId::PURCHASE; }

    using PhaseState::react;
    result react(const BuyUnitEvent& event);
    result react(const SellUnitEvent& event);
    result react(const EndActionEvent& event);

private:
    // Whether the type is on offer and buying count more of it keeps its line and the order's
    // total within 32 bits.
    bool fitsOrder(const UnitType& type, uint32_t count) const;
    // Makes the order the units to place and pays it; false, changing nothing, when the
    // treasury cannot pay it.
    bool payOrder();
    void showOrder();

    PurchaseList m_purchases;
};

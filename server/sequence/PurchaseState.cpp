/*
 * Builds up an order of units and charges for it only at the end. Buying and selling change
 * m_purchases and its view, while the treasury and the model's reserve stay as they are. Ending
 * the action runs payOrder, which checks the whole total, replaces the reserve with the order and
 * withdraws the money before the phase gives way to the combat movement.
 */
#include "server/sequence/PurchaseState.h"

#include "foundation/ids/UnitType.h"
#include "server/model/Nation.h"
#include "server/model/ReservedUnit.h"
#include "server/requests/BuyUnitRequest.h"
#include "server/requests/BuyUnitResponse.h"
#include "server/requests/EndActionResponse.h"
#include "server/requests/SellUnitRequest.h"
#include "server/requests/SellUnitResponse.h"
#include "server/rules/Referee.h"
#include "server/sequence/CombatMovementState.h"

#include <boost/statechart/transition.hpp>

#include <limits>
#include <optional>

namespace {

// The offer, in the order the purchase tool shows it; the existing complex cannot be bought.
const UnitType* const OFFER[] = {&UnitType::INFANTRY,   &UnitType::ARMOR,   &UnitType::FIGHTER,
                                 &UnitType::BOMBER,     &UnitType::AA_GUN,  &UnitType::BATTLESHIP,
                                 &UnitType::CARRIER,    &UnitType::TRANSPORT, &UnitType::SUBMARINE,
                                 &UnitType::NEW_COMPLEX};

// Held in 64 bits, so the sums compared with it in fitsOrder are not cut down to 32 bits first.
constexpr uint64_t LARGEST_AMOUNT = std::numeric_limits<uint32_t>::max();

} // namespace

PurchaseState::PurchaseState(my_context context) : PhaseState(context)
{
    // Prices are fixed here for the whole phase; fitsOrder reads them back from these entries.
    for (const UnitType* type : OFFER)
        m_purchases.addPurchasable(*type, m_referee.unitCost(*type));
    m_bridge.startPurchasing(m_purchases, m_nation);
    announceTurn();
}

void PurchaseState::exit()
{
    m_bridge.stopPurchasing();
}

PurchaseState::result PurchaseState::react(const BuyUnitEvent& event)
{
    const BuyUnitRequest& request = event.request();
    // Only the size of the order is checked here, not the treasury. An order may grow beyond what
    // the nation can pay until payOrder refuses it.
    if (!fitsOrder(request.getUnitType(), request.getCount()))
        return discard_event();
    m_purchases.buy(request.getUnitType(), request.getCount());
    showOrder();
    event.response().setAccepted();
    m_bridge.refresh();
    return discard_event();
}

PurchaseState::result PurchaseState::react(const SellUnitEvent& event)
{
    if (!m_purchases.sell(event.request().getUnitType(), event.request().getCount()))
        return discard_event();
    showOrder();
    event.response().setAccepted();
    m_bridge.refresh();
    return discard_event();
}

PurchaseState::result PurchaseState::react(const EndActionEvent& event)
{
    // On refusal the order is kept and the phase stays current, so units can be sold and the
    // action ended again.
    if (!decide([this] { return payOrder(); }))
        return discard_event();
    m_bridge.updateNation(m_nation);
    event.response().setAccepted();
    return transit<CombatMovementState>();
}

bool PurchaseState::fitsOrder(const UnitType& type, uint32_t count) const
{
    std::optional<uint64_t> cost;
    for (auto offer = m_purchases.purchasables(); offer.hasNext() && !cost;) {
        const Purchasable* entry = offer.next();
        if (entry->unitType() == type)
            cost = entry->cost();
    }
    // A type that is not on offer would be answered as bought while nothing was.
    if (!cost)
        return false;
    // The type's present line is kept out of the total, because its new cost is added whole below
    // and would otherwise count twice.
    uint64_t bought = 0;
    uint64_t total = 0;
    for (auto lines = m_purchases.purchases(); lines.hasNext();) {
        const Purchase* line = lines.next();
        if (line->unitType() == type)
            bought = line->count();
        else
            total += line->total();
    }
    // Added in 64 bits: 4294967295 bought and 1 more gives 4294967296, which fails the limit,
    // instead of wrapping to 0.
    const uint64_t newCount = bought + count;
    // Each factor stays within 32 bits, so neither the line nor the total can wrap here.
    const uint64_t lineCost = newCount * *cost;
    // With 2 bought, 1 more at a price of 5 and other lines worth 12, the line costs 15 and the
    // order 27.
    return newCount <= LARGEST_AMOUNT && lineCost <= LARGEST_AMOUNT && total + lineCost <= LARGEST_AMOUNT;
}

bool PurchaseState::payOrder()
{
    const uint32_t total = m_purchases.totalCost();
    if (!m_referee.canAfford(total))
        return false;
    // Anything still in the reserve is dropped, so it holds just this order; an order without
    // lines leaves it empty.
    m_model.clearReservedUnits();
    for (auto lines = m_purchases.purchases(); lines.hasNext();) {
        const Purchase* line = lines.next();
        m_model.addReservedUnit(new ReservedUnit(line->unitType(), line->count(), m_nation));
    }
    m_nation->withdraw(total);
    return true;
}

void PurchaseState::showOrder()
{
    m_bridge.updatePurchasing(m_purchases, m_nation);
}

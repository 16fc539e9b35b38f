/*
 * Records what is bought from an offer and what it costs. A first buy copies the price from the
 * offer into a purchase, and later buys and sales only change that purchase's count. Sums and
 * products are formed in 64 bits and then capped at 32.
 */
#include "server/model/PurchaseList.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint64_t MAX_AMOUNT = std::numeric_limits<uint32_t>::max();

// Counts and prices come from players' requests: a sum or product past 32 bits stops at the
// largest value instead of wrapping round to a small price.
uint32_t saturated(uint64_t amount)
{
    return static_cast<uint32_t>(std::min(amount, MAX_AMOUNT));
}

} // namespace

Purchase::Purchase(const UnitType& unitType, uint32_t count, uint32_t cost)
    : m_unitType(unitType), m_count(count), m_cost(cost), m_total(0)
{
    updateTotal();
}

void Purchase::add(uint32_t n)
{
    m_count = saturated(uint64_t{m_count} + n);
    updateTotal();
}

void Purchase::remove(uint32_t n)
{
    // Testing first keeps the unsigned subtraction from wrapping: removing 5 from 3 gives 0.
    m_count = m_count <= n ? 0 : m_count - n;
    updateTotal();
}

void Purchase::updateTotal()
{
    // 70000 units at 70000 each make 4900000000, which is stored as 4294967295.
    m_total = saturated(uint64_t{m_count} * m_cost);
}

void PurchaseList::addPurchasable(const UnitType& unitType, uint32_t cost)
{
    m_purchasables.push_back(std::make_unique<Purchasable>(unitType, cost));
}

void PurchaseList::buy(const UnitType& unitType, uint32_t count)
{
    // Without this check a first buy of 0 would list an empty purchase.
    if (count == 0)
        return;
    auto purchase = findPurchase(unitType);
    if (purchase != m_purchases.end()) {
        (*purchase)->add(count);
        return;
    }
    if (const Purchasable* offer = findPurchasable(unitType))
        m_purchases.push_back(std::make_unique<Purchase>(unitType, count, offer->cost()));
}

bool PurchaseList::sell(const UnitType& unitType, uint32_t count)
{
    if (count == 0)
        return false;
    auto purchase = findPurchase(unitType);
    if (purchase == m_purchases.end())
        return false;
    (*purchase)->remove(count);
    // Dropping the emptied entry also drops its price, so the next buy reads the offer again.
    if ((*purchase)->count() == 0)
        m_purchases.erase(purchase);
    return true;
}

uint32_t PurchaseList::totalCost() const
{
    uint64_t total = 0;
    // Capping after each addition keeps the running sum within 32 bits, so the 64-bit addition
    // cannot overflow.
    for (const auto& purchase : m_purchases)
        total = std::min(total + purchase->total(), MAX_AMOUNT);
    return saturated(total);
}

PurchaseList::Purchases::iterator PurchaseList::findPurchase(const UnitType& unitType)
{
    return std::find_if(m_purchases.begin(), m_purchases.end(),
                        [&](const auto& purchase) { return purchase->unitType() == unitType; });
}

const Purchasable* PurchaseList::findPurchasable(const UnitType& unitType) const
{
    auto offer = std::find_if(m_purchasables.begin(), m_purchasables.end(),
                              [&](const auto& entry) { return entry->unitType() == unitType; });
    return offer == m_purchasables.end() ? nullptr : offer->get();
}

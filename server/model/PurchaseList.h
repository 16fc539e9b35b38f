#pragma once

#include "foundation/ids/UnitType.h"
#include "server/model/ValueRange.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

// One unit type on offer in the purchase phase, with the price of one unit.
class Purchasable {
public:
    Purchasable(const UnitType& unitType, uint32_t cost) : m_unitType(unitType), m_cost(cost) {}

    const UnitType& unitType() const { return m_unitType; }
    uint32_t cost() const { return m_cost; }

private:
    UnitType m_unitType;
    uint32_t m_cost;
};

// The units of one type bought so far. The price is fixed when the type is first bought.
// Count and total stop at the largest 32-bit number instead of wrapping, so a huge order can
// never come out cheap.
class Purchase {
public:
    Purchase(const UnitType& unitType, uint32_t count, uint32_t cost);

    const UnitType& unitType() const { return m_unitType; }
    uint32_t count() const { return m_count; }
    uint32_t total() const { return m_total; }

    // count += n (saturating); total follows.
    void add(uint32_t n);
    // count -= n, stopping at 0; total follows.
    void remove(uint32_t n);

private:
    void updateTotal();

    UnitType m_unitType;
    uint32_t m_count;
    uint32_t m_cost;
    uint32_t m_total;
};

// The order book of the purchase phase: the offer and what has been bought from it. Pure
// bookkeeping: it knows no nation and checks nothing against a treasury.
class PurchaseList {
public:
    using Purchasables = std::vector<std::unique_ptr<Purchasable>>;
    using Purchases = std::list<std::unique_ptr<Purchase>>;
    using PurchasableRange = ValueRange<Purchasables::const_iterator, YieldPointer>;
    using PurchaseRange = ValueRange<Purchases::const_iterator, YieldPointer>;

    // Appends an offer entry; duplicates are not checked.
    void addPurchasable(const UnitType& unitType, uint32_t cost);
    // Adds count units of the type at the price of its first offer entry; a type that is not
    // offered, or a count of 0, changes nothing.
    void buy(const UnitType& unitType, uint32_t count);
    // Takes count units of the type back (all of them when count is larger); false, changing
    // nothing, when count is 0 or the type was not bought.
    bool sell(const UnitType& unitType, uint32_t count);
    // Sum of the purchase totals (saturating); 0 when nothing is bought.
    uint32_t totalCost() const;

    PurchasableRange purchasables() const { return {m_purchasables.begin(), m_purchasables.end()}; }
    PurchaseRange purchases() const { return {m_purchases.begin(), m_purchases.end()}; }

private:
    Purchases::iterator findPurchase(const UnitType& unitType);
    const Purchasable* findPurchasable(const UnitType& unitType) const;

    Purchasables m_purchasables;
    Purchases m_purchases;
};

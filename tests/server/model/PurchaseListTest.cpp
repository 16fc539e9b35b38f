/*
 * Checks how a purchase list turns buy and sell orders into one line per unit type and a total
 * cost. Most cases are table rows that expectOrders replays on a fresh list with a fixed offer,
 * comparing the lines, the total and the answer of each sale. The offer has to be made before the
 * orders, because a type without a price is not bought. The remaining test builds its own offers
 * to see which price counts.
 */
#include "server/model/PurchaseList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t MAX = std::numeric_limits<uint32_t>::max();

// (type value, count, total) of each purchase, in list order.
using Line = std::tuple<uint32_t, uint32_t, uint32_t>;

// Keeps the list order, since the tests also check where a line stands and not just what it holds.
std::vector<Line> linesOf(const PurchaseList& list)
{
    std::vector<Line> lines;
    for (auto purchases = list.purchases(); purchases.hasNext();) {
        const Purchase* purchase = purchases.next();
        lines.emplace_back(purchase->unitType().value(), purchase->count(), purchase->total());
    }
    return lines;
}

// Infantry 3, armour 5, fighter 12: a part of the offer of the purchase phase.
void offer(PurchaseList& list)
{
    list.addPurchasable(UnitType::INFANTRY, 3);
    list.addPurchasable(UnitType::ARMOR, 5);
    list.addPurchasable(UnitType::FIGHTER, 12);
}

// One step of a case. Only sell reports whether it did something, so result is compared for sales
// alone.
struct Order {
    bool sell;
    UnitType type;
    uint32_t count;
    bool result; // what sell returns; ignored for buy
};

Order buy(const UnitType& type, uint32_t count) { return {false, type, count, false}; }
Order sell(const UnitType& type, uint32_t count, bool result) { return {true, type, count, result}; }

// The orders to place in sequence, then the lines and the total expected after the last of them;
// the state in between is seen only through the results of the sales.
struct Case {
    const char* what;
    std::vector<Order> orders;
    std::vector<Line> lines;
    uint32_t total;
};

// Places the orders on a list with the offer above and checks what it holds afterwards.
void expectOrders(const Case& c)
{
    // Adds the name of the case to each failure below, as all rows share these same checks.
    SCOPED_TRACE(c.what);
    PurchaseList list;
    offer(list);
    for (const Order& order : c.orders) {
        if (order.sell)
            EXPECT_EQ(list.sell(order.type, order.count), order.result);
        else
            list.buy(order.type, order.count);
    }
    EXPECT_EQ(linesOf(list), c.lines);
    EXPECT_EQ(list.totalCost(), c.total);
}

} // namespace

TEST(PurchaseList, OrdersGiveTheExpectedPurchasesAndTotal)
{
    // In the lines, type value 1 is infantry, 2 armour and 6 fighter. Two and then three infantry
    // at 3 make {1, 5, 15}, and with one armour at 5 the total is 20. A sale of more than the line
    // holds succeeds and removes it, so the next sale of that type is refused.
    const Case cases[] = {
        {"nothing bought", {}, {}, 0},
        {"buying 0 changes nothing", {buy(UnitType::INFANTRY, 0)}, {}, 0},
        {"selling 0 is refused", {buy(UnitType::INFANTRY, 2), sell(UnitType::INFANTRY, 0, false)},
         {{1, 2, 6}}, 6},
        {"a type not offered is not bought", {buy(UnitType::COMPLEX, 4)}, {}, 0},
        {"selling a type never bought is refused", {sell(UnitType::ARMOR, 1, false)}, {}, 0},
        {"two buys of one type make one line",
         {buy(UnitType::INFANTRY, 2), buy(UnitType::ARMOR, 1), buy(UnitType::INFANTRY, 3)},
         {{1, 5, 15}, {2, 1, 5}}, 20},
        {"lines keep the order of the first buy of each type",
         {buy(UnitType::FIGHTER, 1), buy(UnitType::INFANTRY, 1), buy(UnitType::FIGHTER, 1)},
         {{6, 2, 24}, {1, 1, 3}}, 27},
        {"selling part of a line", {buy(UnitType::INFANTRY, 3), sell(UnitType::INFANTRY, 1, true)},
         {{1, 2, 6}}, 6},
        {"selling more than bought removes the line",
         {buy(UnitType::INFANTRY, 3), sell(UnitType::INFANTRY, 5, true),
          sell(UnitType::INFANTRY, 1, false)},
         {}, 0},
        {"selling exactly what was bought removes the line",
         {buy(UnitType::ARMOR, 2), buy(UnitType::INFANTRY, 1), sell(UnitType::ARMOR, 2, true)},
         {{1, 1, 3}}, 3},
        {"a type sold out and bought again goes to the end",
         {buy(UnitType::ARMOR, 1), buy(UnitType::INFANTRY, 1), sell(UnitType::ARMOR, 1, true),
          buy(UnitType::ARMOR, 2)},
         {{1, 1, 3}, {2, 2, 10}}, 13},
    };
    for (const Case& c : cases)
        expectOrders(c);
}

TEST(PurchaseList, PriceIsTheFirstOfferOfTheTypeAndStaysFixed)
{
    PurchaseList list;
    list.addPurchasable(UnitType::INFANTRY, 3);
    list.addPurchasable(UnitType::INFANTRY, 2);
    // Infantry is offered at 3 and then at 2, and the first price is used. The offer at 1 made
    // between the two buys changes nothing either, so two units cost 6.
    list.buy(UnitType::INFANTRY, 1);
    list.addPurchasable(UnitType::ARMOR, 5);
    list.addPurchasable(UnitType::INFANTRY, 1);
    list.buy(UnitType::INFANTRY, 1);
    EXPECT_EQ(linesOf(list), (std::vector<Line>{{1, 2, 6}}));

    std::vector<std::pair<uint32_t, uint32_t>> offered;
    // The offers are all kept in the order they were made, repeated types included, even though
    // only the first of a type sets its price.
    for (auto offer = list.purchasables(); offer.hasNext();) {
        const Purchasable* entry = offer.next();
        offered.emplace_back(entry->unitType().value(), entry->cost());
    }
    EXPECT_EQ(offered, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 3}, {1, 2}, {2, 5}, {1, 1}}));
}

// A player's count times a price, or the sum of the lines, past 32 bits must not wrap round
// into an order that looks cheap enough to pay.
TEST(PurchaseList, HugeOrdersStopAtTheLargestAmountInsteadOfWrapping)
{
    // 0x40000000 armour at 5 would be 0x140000000, which wraps to 0x40000000 in 32 bits, so the
    // total stops at MAX. In the third case each line comes to exactly 0xFFFFFFFF and only their
    // sum is too large. In the last, one armour remains and costs 5: the total is worked out from
    // the count again, not subtracted from the capped amount.
    const Case cases[] = {
        {"count times price past 32 bits", {buy(UnitType::ARMOR, 0x40000000u)},
         {{2, 0x40000000u, MAX}}, MAX},
        {"count past 32 bits", {buy(UnitType::INFANTRY, MAX), buy(UnitType::INFANTRY, 2)},
         {{1, MAX, MAX}}, MAX},
        {"sum of the lines past 32 bits",
         {buy(UnitType::INFANTRY, 0x55555555u), buy(UnitType::ARMOR, 0x33333333u)},
         {{1, 0x55555555u, 0xFFFFFFFFu}, {2, 0x33333333u, 0xFFFFFFFFu}}, MAX},
        {"selling from a saturated line",
         {buy(UnitType::ARMOR, 0x40000000u), sell(UnitType::ARMOR, 0x3FFFFFFFu, true)},
         {{2, 1, 5}}, 5},
    };
    for (const Case& c : cases)
        expectOrders(c);
}

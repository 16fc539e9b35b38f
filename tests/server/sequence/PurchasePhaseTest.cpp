/*
 * Drives the referee through the purchase phase: what is on offer and at which price, how buying
 * and selling change the running order, and how ending the action turns that order into reserved
 * units and a smaller treasury. The table tests start a new game and build a new referee for each
 * case, so no order, technology or treasury carries over. Buying is not held to the treasury; the
 * total is compared with it when the action ends. Views are drained between steps, so each
 * comparison covers a single request.
 */
#include "server/model/ReservedUnit.h"
#include "server/model/StandardGameData.h"
#include "server/sequence/SequencedReferee.h"
#include "tests/server/sequence/TurnFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

class PurchasePhase : public TurnTest {
public:
    // The purchase of the current nation with that treasury, its entry views taken.
    void enterWith(uint32_t treasury)
    {
        // The treasury is set first so that the phase starts with this amount and its entry views
        // are built from it.
        setTreasury(treasury);
        referee.start(ActionId::PURCHASE);
        bodies();
    }

    // The reserved units as "type x count" of the nation.
    std::vector<std::string> reserved() const
    {
        std::vector<std::string> units;
        for (auto range = model.reservedUnits(); range.hasNext();) {
            const ReservedUnit* unit = range.next();
            units.push_back(std::to_string(unit->unitType().value()) + " x " + std::to_string(unit->count()) +
                            " of " + std::to_string(unit->nation()->nationId().value()));
        }
        return units;
    }
};

// The second number is a price in the offer and a count in the order, as both views use the same
// element for it.
std::string unit(uint32_t type, uint32_t value)
{
    return "<Unit><UnitType>" + std::to_string(type) + "</UnitType><uint32>" + std::to_string(value) +
           "</uint32></Unit>";
}

// The order view: the nation, its total and a line per type bought.
std::string orderView(uint32_t total, const std::string& lines)
{
    return "<Id>74</Id><NationId>6</NationId><uint32>" + std::to_string(total) + "</uint32><Purchased>" + lines +
           "</Purchased>";
}

TEST_F(PurchasePhase, TheOfferListsTenTypesInOrderAtTheNationsPrices)
{
    // Each price list runs parallel to the types array below, entry for entry. The technology
    // takes 1 off every price, so infantry falls from 3 to 2 and a battleship from 24 to 23.
    struct Offer {
        const char* what;
        bool industrialTechnology;
        std::vector<uint32_t> prices;
    };
    const Offer offers[] = {
        {"list prices", false, {3, 5, 12, 15, 5, 24, 18, 8, 8, 15}},
        {"with industrial technology", true, {2, 4, 11, 14, 4, 23, 17, 7, 7, 14}},
    };
    const uint32_t types[] = {1, 2, 6, 7, 5, 8, 11, 10, 9, 4};
    for (const Offer& offer : offers) {
        SCOPED_TRACE(offer.what);
        model.newGame(StandardGameData());
        // Added between the new game and the start of the phase: a new game would discard it, and
        // the offer is sent as soon as the phase starts.
        if (offer.industrialTechnology)
            current()->addTechnology(TechnologyId::INDUSTRIAL_TECHNOLOGY);
        SequencedReferee fresh(dice, model, bridge);
        fresh.start(ActionId::PURCHASE);
        std::string units;
        for (size_t i = 0; i < std::size(types); ++i)
            units += unit(types[i], offer.prices[i]);
        // The 24 is the nation's treasury in a new game; the offer is followed by two more views,
        // and nothing else may be sent.
        EXPECT_EQ(bodies(), (std::vector<std::string>{
                                "<Id>73</Id><NationId>6</NationId><uint32>24</uint32><Purchasable>" + units +
                                    "</Purchasable>",
                                "<Id>25</Id><ActionId>3</ActionId><NationId>6</NationId>", "<Id>1</Id>"}));
    }
}

TEST_F(PurchasePhase, BuyingAndSellingChangeTheOrderAndShowIt)
{
    // Steps of one script build on each other: the expected order view shows the whole order so
    // far, not just the change.
    struct Step {
        bool sell;
        const UnitType* type;
        uint32_t count;
        bool accepted;
        std::string order; // the order view sent when accepted
    };
    struct Script {
        const char* what;
        bool industrialTechnology;
        std::vector<Step> steps;
    };
    // The limits are hit exactly. At price 3, MAX / 3 infantry cost 4294967295, the largest total
    // that fits, and one more is refused. At price 24, MAX / 24 battleships cost 4294967280, which
    // leaves 15: six infantry (18) are refused, five (15) fit. One fighter plus MAX more would
    // wrap the count to 0.
    const uint32_t MAX = 4294967295u;
    // Named objects declared ahead of the scripts, because the steps keep pointers to them.
    const UnitType UNKNOWN(99);
    const UnitType NO_TYPE(0);
    // Zero is treated differently on the two sides: buying none is accepted and shows the
    // unchanged order, while selling none is refused. Selling more than the line holds is accepted
    // and removes the line, so selling 5 with 1 left ends at a total of 0.
    const Script scripts[] = {
        {"buying one type twice makes one line",
         false,
         {{false, &UnitType::INFANTRY, 2, true, orderView(6, unit(1, 2))},
          {false, &UnitType::INFANTRY, 3, true, orderView(15, unit(1, 5))}}},
        {"the same with industrial technology",
         true,
         {{false, &UnitType::INFANTRY, 2, true, orderView(4, unit(1, 2))},
          {false, &UnitType::INFANTRY, 3, true, orderView(10, unit(1, 5))}}},
        {"none changes nothing and is shown",
         false,
         {{false, &UnitType::INFANTRY, 0, true, orderView(0, "")}}},
        {"a type not on offer is refused and leaves the order as it was",
         false,
         {{false, &UnitType::INFANTRY, 2, true, orderView(6, unit(1, 2))},
          {false, &UnitType::COMPLEX, 4, false, ""},
          {false, &UNKNOWN, 1, false, ""},
          {false, &NO_TYPE, 1, false, ""},
          {false, &UnitType::INFANTRY, 1, true, orderView(9, unit(1, 3))}}},
        {"lines keep the order in which each type was first bought",
         false,
         {{false, &UnitType::ARMOR, 1, true, orderView(5, unit(2, 1))},
          {false, &UnitType::INFANTRY, 1, true, orderView(8, unit(2, 1) + unit(1, 1))},
          {false, &UnitType::ARMOR, 1, true, orderView(13, unit(2, 2) + unit(1, 1))}}},
        {"selling part of a line, then more than is left",
         false,
         {{false, &UnitType::INFANTRY, 5, true, orderView(15, unit(1, 5))},
          {true, &UnitType::INFANTRY, 4, true, orderView(3, unit(1, 1))},
          {true, &UnitType::INFANTRY, 5, true, orderView(0, "")}}},
        {"selling a type never bought, or none, is refused",
         false,
         {{false, &UnitType::INFANTRY, 5, true, orderView(15, unit(1, 5))},
          {true, &UnitType::ARMOR, 1, false, ""},
          {true, &UnitType::INFANTRY, 0, false, ""},
          {true, &UnitType::INFANTRY, 5, true, orderView(0, "")},
          {true, &UnitType::INFANTRY, 1, false, ""}}},
        {"a line that would cost more than 32 bits hold is refused",
         false,
         {{false, &UnitType::INFANTRY, MAX, false, ""},
          {false, &UnitType::INFANTRY, MAX / 3, true, orderView(MAX, unit(1, MAX / 3))},
          {false, &UnitType::INFANTRY, 1, false, ""}}},
        {"a count that would pass 32 bits is refused",
         true,
         {{false, &UnitType::FIGHTER, 1, true, orderView(11, unit(6, 1))},
          {false, &UnitType::FIGHTER, MAX, false, ""}}},
        {"a total that would pass 32 bits is refused",
         false,
         {{false, &UnitType::BATTLESHIP, MAX / 24, true, orderView(MAX / 24 * 24, unit(8, MAX / 24))},
          {false, &UnitType::INFANTRY, 6, false, ""},
          {false, &UnitType::INFANTRY, 5, true, orderView(MAX, unit(8, MAX / 24) + unit(1, 5))}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.what);
        // Also resets the technology that an earlier script may have added.
        model.newGame(StandardGameData());
        if (script.industrialTechnology)
            current()->addTechnology(TechnologyId::INDUSTRIAL_TECHNOLOGY);
        SequencedReferee fresh(dice, model, bridge);
        fresh.start(ActionId::PURCHASE);
        bodies();
        for (const Step& step : script.steps) {
            SCOPED_TRACE(step.count);
            bool accepted = false;
            if (step.sell) {
                SellUnitResponse response;
                fresh.sellUnit(*player, SellUnitRequest(*step.type, step.count), response);
                accepted = response.isAccepted();
                EXPECT_EQ(response.reason(), ReasonId::UNSPECIFIED);
            } else {
                BuyUnitResponse response;
                fresh.buyUnit(*player, BuyUnitRequest(*step.type, step.count), response);
                accepted = response.isAccepted();
                EXPECT_EQ(response.reason(), ReasonId::UNSPECIFIED);
            }
            EXPECT_EQ(accepted, step.accepted);
            // An accepted step sends the order view and then the closing one, and a refused step
            // sends nothing. As bodies() is emptied at every step, a stray view is reported at the
            // step that caused it.
            const std::vector<std::string> views =
                step.accepted ? std::vector<std::string>{step.order, "<Id>1</Id>"} : std::vector<std::string>{};
            EXPECT_EQ(bodies(), views);
        }
        EXPECT_EQ(fresh.currentAction(), ActionId::PURCHASE);
    }
}

TEST_F(PurchasePhase, EndingTheActionPaysTheOrderWhichBecomesTheReservedUnits)
{
    // The expected treasury is what is left after the order is paid. In the last case 3 armour at
    // 5 and 2 infantry at 3 cost 21, and 40 - 21 = 19. Armour stays first although more of it was
    // bought after the infantry.
    struct Ending {
        const char* what;
        uint32_t treasury;
        std::vector<std::pair<const UnitType*, uint32_t>> order;
        uint32_t treasuryAfter;
        std::vector<std::string> reserved;
    };
    const Ending endings[] = {
        {"an empty order empties the reserved units", 24, {}, 24, {}},
        {"a total equal to the treasury",
         21,
         {{&UnitType::INFANTRY, 3}, {&UnitType::FIGHTER, 1}},
         0,
         {"1 x 3 of 6", "6 x 1 of 6"}},
        {"the order in which each type was first bought",
         40,
         {{&UnitType::ARMOR, 1}, {&UnitType::INFANTRY, 2}, {&UnitType::ARMOR, 2}},
         19,
         {"2 x 3 of 6", "1 x 2 of 6"}},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        model.newGame(StandardGameData());
        // A leftover carrier that none of the expected lists contains. It shows that ending the
        // action replaces the reserved units, even when the order is empty, and does not append to
        // them.
        model.addReservedUnit(new ReservedUnit(UnitType::CARRIER, 1, current()));
        SequencedReferee fresh(dice, model, bridge);
        setTreasury(ending.treasury);
        fresh.start(ActionId::PURCHASE);
        for (auto [type, count] : ending.order) {
            // A purchase wrongly refused would still show up below, in the treasury and the
            // reserved units.
            BuyUnitResponse ignored;
            fresh.buyUnit(*player, BuyUnitRequest(*type, count), ignored);
        }
        bodies();
        EndActionResponse response;
        fresh.endAction(*player, EndActionRequest(), response);
        EXPECT_TRUE(response.isAccepted());
        EXPECT_EQ(current()->treasury(), ending.treasuryAfter);
        EXPECT_EQ(reserved(), ending.reserved);
        EXPECT_EQ(fresh.currentAction(), ActionId::COMBAT_MOVEMENT);
        std::vector<std::string> sent = bodies();
        // Further views may follow these two, so the check sets a lower bound and stops the test
        // before indexing if it fails.
        ASSERT_GE(sent.size(), 2u);
        // Compares just the start of the view, up to the new treasury; what follows that is left
        // open.
        EXPECT_TRUE(sent[0].starts_with("<Id>140</Id><NationId>6</NationId><uint32>" +
                                        std::to_string(ending.treasuryAfter) + "</uint32>"));
        EXPECT_EQ(sent[1], "<Id>24</Id>");
    }
}

TEST_F(PurchasePhase, AnOrderAboveTheTreasuryIsRefusedUntilEnoughIsSold)
{
    // A battleship at 24 and an infantry at 3 make 27 against a treasury of 24. Both purchases are
    // accepted, and the shortfall matters only when the action ends.
    enterWith(24);
    ASSERT_TRUE(buyUnit(UnitType::BATTLESHIP, 1).isAccepted());
    ASSERT_TRUE(buyUnit(UnitType::INFANTRY, 1).isAccepted());
    bodies();
    EndActionResponse refused = endAction();
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(refused.reason(), ReasonId::UNSPECIFIED);
    EXPECT_EQ(bodies(), std::vector<std::string>{});
    // A refused ending takes no money and keeps the order, so the player can correct it without
    // buying again.
    EXPECT_EQ(current()->treasury(), 24u);
    EXPECT_EQ(referee.currentAction(), ActionId::PURCHASE);

    // Brings the total down to 24, equal to the treasury, which is enough to end the action and
    // leaves 0.
    ASSERT_TRUE(sellUnit(UnitType::INFANTRY, 1).isAccepted());
    EXPECT_TRUE(endAction().isAccepted());
    EXPECT_EQ(current()->treasury(), 0u);
    EXPECT_EQ(reserved(), std::vector<std::string>{"8 x 1 of 6"});
}

} // namespace

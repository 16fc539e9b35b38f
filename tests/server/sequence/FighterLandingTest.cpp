/*
 * Checks the answer of FighterLanding: whether all fighters, given as needs, find room on the
 * carriers, given as offers. Each test adds needs and offers and then asks canLandAll. Random
 * small cases are compared with a plain search through every order of the carriers, written out
 * here. Fixed cases cover the zone rule, the search limit, counts beyond 32 bits and a number of
 * carriers too large for trying every order.
 */
#include "server/sequence/FighterLanding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

struct Need {
    std::vector<uint32_t> zones;
    uint64_t count;
};

struct Offer {
    std::vector<uint32_t> zones;
    uint64_t freeSpace;
};

struct LandingCase {
    const char* what;
    std::vector<Need> needs;
    std::vector<Offer> offers;
    bool lands;
};

bool lands(const LandingCase& row)
{
    FighterLanding landing;
    for (const Need& need : row.needs)
        landing.addNeed(need.zones, 1, need.count);
    for (const Offer& offer : row.offers)
        landing.addOffer(offer.zones, offer.freeSpace);
    return landing.canLandAll();
}

// The landing decided the plain way: one need per fighter, one offer per carrier stack, and
// every order of the offers tried, each carrier taking in fighter order every fighter that
// shares a zone with it and with all it took before, while its room lasts.
struct Fighter {
    std::vector<uint32_t> zones;
    uint64_t space;
};

bool shares(const std::vector<uint32_t>& zones, uint32_t zone)
{
    return std::find(zones.begin(), zones.end(), zone) != zones.end();
}

// Gives the expected answer for the random comparison. The result depends on the order of the
// fighters as well as on that of the carriers, so the caller must list them in the order in which
// it added the needs.
bool landsInSomeOrder(const std::vector<Fighter>& fighters, const std::vector<Offer>& made)
{
    if (fighters.empty())
        return true;
    std::vector<Offer> offers;
    for (const Offer& offer : made) {
        std::vector<uint32_t> zones;
        for (uint32_t zone : offer.zones)
            if (std::any_of(fighters.begin(), fighters.end(),
                            [zone](const Fighter& fighter) { return shares(fighter.zones, zone); }))
                zones.push_back(zone);
        // Carriers without room or without a zone of any fighter can take nobody, so dropping them
        // leaves the answer as it is and saves orders: five carriers mean 120 orders, four only
        // 24.
        if (offer.freeSpace != 0 && !zones.empty())
            offers.push_back({zones, offer.freeSpace});
    }
    // The indexes start ascending because next_permutation returns false after the last sorted
    // order; any other start would skip orders. With no offers left the body still runs once,
    // lands nobody and the answer is false.
    std::vector<size_t> order(offers.size());
    std::iota(order.begin(), order.end(), 0);
    do {
        std::vector<bool> landed(fighters.size(), false);
        for (size_t index : order) {
            std::vector<uint32_t> working = offers[index].zones;
            uint64_t room = offers[index].freeSpace;
            for (size_t fighter = 0; fighter < fighters.size(); ++fighter) {
                std::vector<uint32_t> common;
                for (uint32_t zone : working)
                    if (shares(fighters[fighter].zones, zone))
                        common.push_back(zone);
                // A fighter that doesn't fit is passed over, not the end of the carrier's turn.
                // With room 3 and spaces 2, 2 and 1 in one zone, the first and the third land.
                if (landed[fighter] || common.empty() || room < fighters[fighter].space)
                    continue;
                landed[fighter] = true;
                room -= fighters[fighter].space;
                // Narrowing to the common zones keeps one zone that suits everybody aboard;
                // without it a carrier of zones 1 and 2 could serve both at once.
                working = common;
            }
        }
        if (std::all_of(landed.begin(), landed.end(), [](bool flag) { return flag; }))
            return true;
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

std::vector<uint32_t> someZones(std::mt19937& random)
{
    std::vector<uint32_t> zones;
    for (uint32_t zone = 1; zone <= 4; ++zone)
        if (random() % 2 == 0)
            zones.push_back(zone);
    if (zones.empty())
        zones.push_back(1 + random() % 4);
    return zones;
}

} // namespace

TEST(FighterLandingTest, TheSearchAnswersAsTryingEveryOrderOfTheCarriersDoes)
{
    // The fixed seed repeats the same cases on every run, so the round number in a failure is
    // enough to find its case again.
    std::mt19937 random(20261215);
    uint32_t landing = 0;
    for (int round = 0; round < 3000; ++round) {
        FighterLanding search;
        std::vector<Fighter> fighters;
        // These ranges keep the plain search affordable: at most 4 needs of 3 fighters each, so 12
        // fighters, and at most 5 carriers.
        const uint32_t needs = random() % 5;
        for (uint32_t need = 0; need < needs; ++need) {
            const std::vector<uint32_t> zones = someZones(random);
            const uint64_t space = 1 + random() % 2;
            const uint64_t count = 1 + random() % 3;
            search.addNeed(zones, space, count);
            fighters.insert(fighters.end(), count, Fighter{zones, space});
        }
        std::vector<Offer> offers;
        const uint32_t carriers = random() % 6;
        for (uint32_t carrier = 0; carrier < carriers; ++carrier) {
            offers.push_back({someZones(random), random() % 5});
            search.addOffer(offers.back().zones, offers.back().freeSpace);
        }
        const bool expected = landsInSomeOrder(fighters, offers);
        landing += expected ? 1 : 0;
        ASSERT_EQ(search.canLandAll(), expected) << "round " << round;
    }
    // Both answers come up often enough for the comparison to mean something.
    EXPECT_GT(landing, 300u);
    EXPECT_LT(landing, 2700u);
}

TEST(FighterLandingTest, ASearchThatReachesItsLimitLetsTheFightersLandAndSaysSo)
{
    // Neither order works. The carrier of 2 and 4 going first fills up with the first two
    // fighters; the other then takes the one of zone 4 and can't serve zone 3. Going first, the
    // carrier of 1, 3 and 4 takes the first three, which narrows it to zone 4, and the fighter of
    // zone 3 shares nothing with the carrier left.
    const auto keepsToItsZones = [](FighterLanding& landing) {
        landing.addNeed({2, 3, 4}, 1, 1);
        landing.addNeed({2, 4}, 1, 1);
        landing.addNeed({4}, 1, 1);
        landing.addNeed({3}, 1, 1);
        landing.addOffer({2, 4}, 2);
        landing.addOffer({1, 3, 4}, 3);
    };
    FighterLanding unlimited;
    keepsToItsZones(unlimited);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(unlimited.canLandAll()) << "no order of the two carriers lands all four";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // The same landing with a limit of 1 turns the answer from false to true, and the single line
    // on stderr is what tells it from a landing that was really found.
    FighterLanding limited(1);
    keepsToItsZones(limited);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(limited.canLandAll());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("limit"), std::string::npos) << said;
}

TEST(FighterLandingTest, EveryFighterFindsRoomOnACarrierWhoseZoneItShares)
{
    const std::vector<LandingCase> cases = {
        {"no need lands at once", {}, {}, true},
        {"no offer", {{{1}, 1}}, {}, false},
        {"room for all in one zone", {{{1}, 3}}, {{{1}, 2}, {{1}, 2}}, true},
        {"one fighter too many", {{{1}, 5}}, {{{1}, 2}, {{1}, 2}}, false},
        {"a carrier serves one zone only", {{{1}, 1}, {{2}, 1}}, {{{1, 2}, 2}}, false},
        {"two carriers serve two zones", {{{1}, 1}, {{2}, 1}}, {{{1, 2}, 2}, {{1, 2}, 2}}, true},
        {"fighters share a zone of the carrier", {{{1, 2}, 1}, {{2, 3}, 1}}, {{{2, 4}, 2}}, true},
        {"an offer without room is not made", {{{1}, 1}}, {{{1}, 0}}, false},
        {"an offer elsewhere is not made", {{{1}, 1}}, {{{2}, 5}}, false},
        // Taken first, the carrier of zones 1 and 2 takes the fighter of zone 1 and keeps to it;
        // only the carrier of zone 1 taken first lands all.
        {"only one order lands all", {{{1}, 1}, {{2}, 1}, {{2}, 1}}, {{{1, 2}, 2}, {{1}, 1}}, true},
        // Each carrier keeps to the zones of the first fighters it takes, in fighter order.
        {"a carrier keeps to the zones it took first", {{{2, 3, 4}, 1}, {{2, 4}, 1}, {{4}, 1}, {{3}, 1}},
         {{{2, 4}, 2}, {{1, 3, 4}, 3}}, false},
        {"groups apart decide each on its own", {{{1}, 2}, {{7}, 1}}, {{{1}, 2}, {{7}, 1}}, true},
        {"one group failing fails all", {{{1}, 2}, {{7}, 2}}, {{{1}, 2}, {{7}, 1}}, false},
    };
    for (const LandingCase& row : cases)
        EXPECT_EQ(lands(row), row.lands) << row.what;
}

TEST(FighterLandingTest, CountsPastThirtyTwoBitsAreNeitherWrappedNorCopied)
{
    // Both needs add up to 8589934590, exactly the room offered; cut to 32 bits the sum would be
    // 4294967294.
    FighterLanding landing;
    landing.addNeed({1}, 1, UINT32_MAX);
    landing.addNeed({1}, 1, UINT32_MAX);
    landing.addOffer({1}, uint64_t{UINT32_MAX} * 2);
    EXPECT_TRUE(landing.canLandAll());

    // Here 4294967296 fighters meet room for 4294967295. A 32-bit sum would wrap to 0 and seem to
    // fit.
    FighterLanding short_;
    short_.addNeed({1}, 1, UINT32_MAX);
    short_.addNeed({1}, 1, 1);
    short_.addOffer({1}, UINT32_MAX);
    EXPECT_FALSE(short_.canLandAll());
}

// Twenty carrier stacks of different sizes near two zones of fighters: every order of them
// would be 20! orders; the search answers without trying them.
TEST(FighterLandingTest, ManyCarrierStacksAreAnsweredWithoutTryingEveryOrder)
{
    // The room is 2 x (1 + ... + 20) = 420 and the needs of 41 and 379 use all of it, so every
    // stack would have to be filled to its last space.
    FighterLanding landing;
    uint64_t room = 0;
    for (uint64_t carriers = 1; carriers <= 20; ++carriers)
        room += 2 * carriers;
    // Every stack has even room, so no set of them holds an odd number of fighters exactly.
    landing.addNeed({1}, 1, 41);
    landing.addNeed({2}, 1, room - 41);
    for (uint64_t carriers = 1; carriers <= 20; ++carriers)
        landing.addOffer({1, 2}, 2 * carriers);
    EXPECT_FALSE(landing.canLandAll());

    // With 42 and 378 an exact split exists: the stacks of 40 and 2 serve zone 1 and the rest
    // serve zone 2.
    FighterLanding even;
    even.addNeed({1}, 1, 42);
    even.addNeed({2}, 1, room - 42);
    for (uint64_t carriers = 1; carriers <= 20; ++carriers)
        even.addOffer({1, 2}, 2 * carriers);
    EXPECT_TRUE(even.canLandAll());
}

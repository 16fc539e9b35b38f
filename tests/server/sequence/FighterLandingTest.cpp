#include "server/sequence/FighterLanding.h"

#include <gtest/gtest.h>

#include <cstdint>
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

} // namespace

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
    FighterLanding landing;
    landing.addNeed({1}, 1, UINT32_MAX);
    landing.addNeed({1}, 1, UINT32_MAX);
    landing.addOffer({1}, uint64_t{UINT32_MAX} * 2);
    EXPECT_TRUE(landing.canLandAll());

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

    FighterLanding even;
    even.addNeed({1}, 1, 42);
    even.addNeed({2}, 1, room - 42);
    for (uint64_t carriers = 1; carriers <= 20; ++carriers)
        even.addOffer({1, 2}, 2 * carriers);
    EXPECT_TRUE(even.canLandAll());
}

#pragma once

#include <cstdint>
#include <vector>

// Whether fighters left at sea find room on carriers. Each need is a number of like fighters
// that can land in any of its zones; each offer is a carrier stack with free room that can be
// in any of its zones. Offers are tried in turn; an offer takes, in need order, every unlanded
// fighter that shares a zone with it and with all fighters it took before, while its room lasts.
// The fighters land when some order of the offers lands them all.
//
// Needs and offers linked by shared zones are decided group by group. Orders are searched depth
// first, with like offers tried once, an offer that lands nothing not tried, a branch given up
// when the room left is less than the fighters left, and every state (offers used, fighters
// landed) that failed remembered. The work is capped, so the server's one thread is never held
// for long: a search that passes its limit of offer trials gives up, says so on the debug output
// and answers true, as the player must not be kept from ending the phase by the search's limit.
class FighterLanding {
public:
    static constexpr uint64_t WORK_LIMIT = 20000;

    explicit FighterLanding(uint64_t workLimit = WORK_LIMIT) : m_workLimit(workLimit) {}

    // count fighters, each taking space, that can land in the zones (territory id values).
    // Needs come before the offers.
    void addNeed(std::vector<uint32_t> zones, uint64_t space, uint64_t count);
    // An offer keeps only the zones that some need lists; one without room or without such a
    // zone is not made.
    void addOffer(std::vector<uint32_t> zones, uint64_t freeSpace);

    bool hasNeeds() const { return !m_needs.empty(); }
    bool hasOffers() const { return !m_offers.empty(); }

    bool canLandAll() const;

private:
    struct Need {
        std::vector<uint32_t> zones;
        uint64_t space;
        uint64_t count;
    };
    // Like offers, counted.
    struct Offer {
        std::vector<uint32_t> zones;
        uint64_t freeSpace;
        uint64_t count;
    };
    class Search;

    static bool shareZone(const Need& need, const Offer& offer);
    // For each need, the first need of the group linked to it through offers' zones.
    std::vector<uint32_t> componentOfNeeds() const;

    uint64_t m_workLimit;
    std::vector<Need> m_needs;
    std::vector<Offer> m_offers;
};

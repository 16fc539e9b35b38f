/*
 * Decides whether all fighters in need of a place can land on the space offered. Needs are added
 * first and offers after them, because an offer keeps only the zones that some need already names.
 * canLandAll then splits the needs into groups linked by shared zones and lets Search try orders
 * of the offers for each group, remembering the states that failed. One counter of trials runs
 * through all groups. Once it passes the limit the answer is yes without proof, so a no always
 * comes from a finished search.
 */
#include "server/sequence/FighterLanding.h"

#include "platform/DebugOutput.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <string>

namespace {

// std::unique drops only equal neighbours, so sorting comes first: {5, 2, 5} becomes {2, 5}.
// binary_search, commonZones and the comparisons of zone lists rely on this form.
std::vector<uint32_t> sortedZones(std::vector<uint32_t> zones)
{
    std::sort(zones.begin(), zones.end());
    zones.erase(std::unique(zones.begin(), zones.end()), zones.end());
    return zones;
}

// Both lists must be sorted. The result is sorted too, so take can feed it back in.
std::vector<uint32_t> commonZones(const std::vector<uint32_t>& first, const std::vector<uint32_t>& second)
{
    std::vector<uint32_t> common;
    std::set_intersection(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(common));
    return common;
}

} // namespace

void FighterLanding::addNeed(std::vector<uint32_t> zones, uint64_t space, uint64_t count)
{
    if (count == 0)
        return;
    zones = sortedZones(std::move(zones));
    // Like fighters next to each other are taken together by every offer.
    if (!m_needs.empty() && m_needs.back().zones == zones && m_needs.back().space == space) {
        // Only the last need is compared, since joining an earlier one would change the need order
        // in which take hands out room.
        m_needs.back().count += count;
        return;
    }
    m_needs.push_back({std::move(zones), space, count});
}

void FighterLanding::addOffer(std::vector<uint32_t> zones, uint64_t freeSpace)
{
    if (freeSpace == 0)
        return;
    // Dropping zones that no need names makes more offers equal. With needs in zone 1 only, offers
    // of the same space for {1, 7} and {1, 9} both become {1} and count as one kind.
    std::vector<uint32_t> needed;
    for (uint32_t zone : sortedZones(std::move(zones)))
        if (std::any_of(m_needs.begin(), m_needs.end(), [zone](const Need& need) {
                return std::binary_search(need.zones.begin(), need.zones.end(), zone);
            }))
            needed.push_back(zone);
    if (needed.empty())
        return;
    for (Offer& offer : m_offers)
        if (offer.zones == needed && offer.freeSpace == freeSpace) {
            ++offer.count;
            return;
        }
    m_offers.push_back({std::move(needed), freeSpace, 1});
}

// One search over the orders of the offers. A state is how many offers of each kind were used
// and how many fighters of each need have landed; what follows from a state does not depend on
// how it was reached.
class FighterLanding::Search {
public:
    // work counts the offer trials of every search of one question, up to limit.
    Search(std::vector<Need> needs, std::vector<Offer> offers, uint64_t& work, uint64_t limit)
        : m_needs(std::move(needs)),
          m_offers(std::move(offers)),
          m_used(m_offers.size(), 0),
          m_work(work),
          m_limit(limit)
    {
    }

    // False can also mean that the trial limit was passed; canLandAll tells the two apart by the
    // work counter.
    bool run() { return landsAll(std::vector<uint64_t>(m_needs.size(), 0)); }

private:
    bool landsAll(const std::vector<uint64_t>& landed)
    {
        // Zones are ignored in this bound, so it cuts off only states that no order of offers
        // could save.
        if (roomLeft() < spaceNeeded(landed))
            return false;
        // Needs of space 0 add nothing to the sum, so the counts have to be checked as well.
        if (spaceNeeded(landed) == 0 && allLanded(landed))
            return true;
        std::vector<uint64_t> state = m_used;
        state.insert(state.end(), landed.begin(), landed.end());
        if (m_failed.contains(state))
            return false;
        for (size_t kind = 0; kind < m_offers.size(); ++kind) {
            if (m_used[kind] == m_offers[kind].count)
                continue;
            // The counter stays above the limit, so any later trial in this search ends at once
            // too.
            if (++m_work > m_limit)
                return false;
            std::vector<uint64_t> next = take(m_offers[kind], landed);
            // Using an offer that lands nobody would only waste it.
            if (next == landed)
                continue;
            ++m_used[kind];
            bool done = landsAll(next);
            // Restored on success and failure alike, because all levels of the recursion share
            // m_used.
            --m_used[kind];
            if (done)
                return true;
        }
        m_failed.insert(std::move(state));
        return false;
    }

    // What one offer lands, taking in need order what shares its zones while room lasts.
    std::vector<uint64_t> take(const Offer& offer, std::vector<uint64_t> landed) const
    {
        // The zones shrink with each need taken, so that all fighters landed by one offer share a
        // zone. An offer for {1, 2, 3} that has taken a need in {1, 2} can still take one in {2,
        // 3}, but not one in {3}.
        std::vector<uint32_t> working = offer.zones;
        uint64_t room = offer.freeSpace;
        for (size_t index = 0; index < m_needs.size(); ++index) {
            const Need& need = m_needs[index];
            uint64_t waiting = need.count - landed[index];
            if (waiting == 0 || room < need.space)
                continue;
            std::vector<uint32_t> common = commonZones(working, need.zones);
            if (common.empty())
                continue;
            // A need of space 0 lands whole, which also avoids a division by zero. With room 5,
            // space 2 and 3 waiting, 2 land and a room of 1 is left.
            uint64_t taken = need.space == 0 ? waiting : std::min(waiting, room / need.space);
            landed[index] += taken;
            room -= taken * need.space;
            working = std::move(common);
        }
        return landed;
    }

    uint64_t roomLeft() const
    {
        uint64_t room = 0;
        for (size_t kind = 0; kind < m_offers.size(); ++kind)
            room = saturatedAdd(room, saturatedProduct(m_offers[kind].count - m_used[kind], m_offers[kind].freeSpace));
        return room;
    }

    uint64_t spaceNeeded(const std::vector<uint64_t>& landed) const
    {
        uint64_t space = 0;
        for (size_t index = 0; index < m_needs.size(); ++index)
            space = saturatedAdd(space, saturatedProduct(m_needs[index].count - landed[index], m_needs[index].space));
        return space;
    }

    bool allLanded(const std::vector<uint64_t>& landed) const
    {
        for (size_t index = 0; index < m_needs.size(); ++index)
            if (landed[index] != m_needs[index].count)
                return false;
        return true;
    }

    // Clamping keeps the bound in landsAll valid: a wrapped sum of room could fall below the space
    // needed and cut off a possible landing.
    static uint64_t saturatedAdd(uint64_t first, uint64_t second)
    {
        return second > UINT64_MAX - first ? UINT64_MAX : first + second;
    }

    static uint64_t saturatedProduct(uint64_t first, uint64_t second)
    {
        return second != 0 && first > UINT64_MAX / second ? UINT64_MAX : first * second;
    }

    std::vector<Need> m_needs;
    std::vector<Offer> m_offers;
    std::vector<uint64_t> m_used;
    std::set<std::vector<uint64_t>> m_failed;
    uint64_t& m_work;
    uint64_t m_limit;
};

bool FighterLanding::shareZone(const Need& need, const Offer& offer)
{
    return !commonZones(need.zones, offer.zones).empty();
}

// An offer lands only fighters that share one of its zones, so the groups of needs and offers
// linked by shared zones land or fail each on its own.
std::vector<uint32_t> FighterLanding::componentOfNeeds() const
{
    std::vector<uint32_t> component(m_needs.size());
    for (uint32_t need = 0; need < component.size(); ++need)
        component[need] = need;
    auto root = [&component](uint32_t need) {
        // Each pass also points the entry at its grandparent, which shortens the chain for later
        // lookups.
        while (component[need] != need)
            need = component[need] = component[component[need]];
        return need;
    };
    for (const Offer& offer : m_offers) {
        std::optional<uint32_t> first;
        for (uint32_t need = 0; need < m_needs.size(); ++need)
            if (shareZone(m_needs[need], offer)) {
                // The first need that an offer reaches becomes the link for the others. If an
                // offer reaches needs 0 and 2 of three, the entries become {0, 1, 0}.
                if (first)
                    component[root(need)] = root(*first);
                else
                    first = need;
            }
    }
    // Afterwards each entry names its root directly, so canLandAll meets a group once, at the need
    // whose entry is its own index.
    for (uint32_t need = 0; need < component.size(); ++need)
        component[need] = root(need);
    return component;
}

bool FighterLanding::canLandAll() const
{
    std::vector<uint32_t> component = componentOfNeeds();
    uint64_t work = 0;
    for (uint32_t group = 0; group < m_needs.size(); ++group) {
        if (component[group] != group)
            continue;
        std::vector<Need> needs;
        for (uint32_t need = 0; need < m_needs.size(); ++need)
            if (component[need] == group)
                needs.push_back(m_needs[need]);
        std::vector<Offer> offers;
        for (const Offer& offer : m_offers)
            if (std::any_of(needs.begin(), needs.end(), [&offer](const Need& need) { return shareZone(need, offer); }))
                offers.push_back(offer);
        if (Search(std::move(needs), std::move(offers), work, m_workLimit).run())
            continue;
        // Within the limit the search has run to its end, so one group that cannot land settles
        // the answer for all.
        if (work <= m_workLimit)
            return false;
        platform::debugPrint("FighterLanding: search limit of " + std::to_string(m_workLimit)
                             + " trials reached, the fighters are taken to land");
        return true;
    }
    // Reached as well when there are no needs.
    return true;
}

/*
 * Places a territory's markers on its loci, then paints and hit-tests them there. add and remove
 * change the settled and arrived lists; layout sorts both and fills m_placed, which paint and
 * markerAt read. A marker just added is therefore neither drawn nor hit until the next layout,
 * settle or setTransform. The screen loci come from setTransform, so it has to run before a layout
 * can give useful positions.
 */
#include "gui/map/MarkerStack.h"

#include "gui/map/MapServices.h"
#include "gui/map/MarkerOrder.h"
#include "gui/map/UnitMarker.h"
#include "gui/render/MarkerLoci.h"
#include "gui/render/OverlayCanvas.h"
#include "gui/toolkit/MapTransform.h"

#include <algorithm>

namespace {

constexpr size_t BAR_PEN = 24;
constexpr int32_t BAR_HEIGHT = 3;
// How far each round of markers beyond the loci stands right of and below the one before.
constexpr int32_t OVERFLOW_SHIFT = 6;

bool removeFrom(std::vector<UnitMarker*>& markers, const UnitMarker* marker) noexcept
{
    const auto found = std::find(markers.begin(), markers.end(), marker);
    if (found == markers.end())
        return false;
    markers.erase(found);
    return true;
}

bool isIn(const std::vector<UnitMarker*>& markers, const UnitMarker* marker) noexcept
{
    return std::find(markers.begin(), markers.end(), marker) != markers.end();
}

} // namespace

MarkerStack::MarkerStack(const MapServices& services, TerritoryId territory)
    : m_services(services)
{
    for (auto loci = MarkerLoci::find(territory); loci.hasNext();)
        m_loci.push_back(loci.next());
    // Kept the same length as m_loci, because setTransform and place use one index for both.
    m_screenLoci.resize(m_loci.size());
}

void MarkerStack::add(UnitMarker* marker)
{
    m_arrivals.push_back(marker);
    m_empty = false;
}

void MarkerStack::remove(UnitMarker* marker) noexcept
{
    removeFrom(m_settled, marker);
    removeFrom(m_arrivals, marker);
    // The placed list must drop the pointer too, or paint and markerAt would still use it. The
    // other markers keep their positions until the next layout.
    removeFrom(m_placed, marker);
    m_empty = m_settled.empty() && m_arrivals.empty();
}

bool MarkerStack::holds(const UnitMarker* marker) const noexcept
{
    return !m_empty && (isIn(m_settled, marker) || isIn(m_arrivals, marker));
}

UnitMarker* MarkerStack::markerAt(const Location& location) const
{
    if (m_empty)
        return nullptr;
    for (UnitMarker* marker : m_placed)
        if (marker->contains(location))
            return marker;
    return nullptr;
}

void MarkerStack::paint(OverlayCanvas& overlay) const
{
    if (m_empty || m_placed.empty())
        return;
    for (const UnitMarker* marker : m_placed)
        marker->paint(overlay);
    if (m_placed.size() <= m_loci.size())
        return;
    overlay.setPen(*m_services.getPen(BAR_PEN));
    // Placing fills each locus once before any is reused, so the index alone tells the overflow:
    // with 3 loci and 5 markers, indices 3 and 4 get bars.
    for (size_t i = m_loci.size(); i < m_placed.size(); ++i) {
        const Location& at = m_placed[i]->getLocation();
        const Size size = m_placed[i]->getSize();
        Rectangle bar;
        bar.set(at.x, at.y + static_cast<int32_t>(size.height), static_cast<int32_t>(size.width), BAR_HEIGHT);
        overlay.fillRect(bar);
    }
}

void MarkerStack::setTransform(const MapTransform& transform)
{
    for (size_t i = 0; i < m_loci.size(); ++i)
        m_screenLoci[i] = transform.toScreen(m_loci[i]);
    layout();
}

void MarkerStack::layout()
{
    // Returning early leaves no stale entries, since remove has already taken the markers out of
    // m_placed.
    if (m_empty)
        return;
    m_placed.clear();
    // Settled markers go first and so take the loci ahead of the arrivals, whatever their order by
    // target or type.
    if (!placeAll(m_settled) || !placeAll(m_arrivals))
        m_placed.clear();
}

void MarkerStack::settle()
{
    m_settled.insert(m_settled.end(), m_arrivals.begin(), m_arrivals.end());
    m_arrivals.clear();
    layout();
}

bool MarkerStack::placeAll(std::vector<UnitMarker*>& markers)
{
    std::stable_sort(markers.begin(), markers.end(), MarkerOrder());
    for (UnitMarker* marker : markers)
        if (!place(marker))
            return false;
    return true;
}

bool MarkerStack::place(UnitMarker* marker)
{
    // Also keeps the remainder and division below from dividing by zero.
    if (m_loci.empty())
        return false;
    const size_t placed = m_placed.size();
    const size_t loci = m_loci.size();
    const Size size = marker->getSize();
    const Location& locus = m_screenLoci[placed % loci];
    // With 3 loci, the eighth marker has placed = 7: locus 7 % 3 = 1, round 7 / 3 = 2, so it
    // stands 12 further right and down.
    const int32_t shift = OVERFLOW_SHIFT * static_cast<int32_t>(placed / loci);
    // Half the size is taken off because the location is the top left corner, while the locus
    // marks the centre.
    marker->setLocation(Location(locus.x - static_cast<int32_t>(size.width / 2) + shift,
        locus.y - static_cast<int32_t>(size.height / 2) + shift));
    m_placed.push_back(marker);
    return true;
}

/*
 * Redraws the damaged parts of a screen from a stack of opaque planes. Adding or removing a plane
 * records its bounds as damage, clipped to the screen and merged with what is already listed.
 * Composing walks the planes from front to back over each damaged area, and leaves the list as it
 * is until the damage is cleared.
 */
#include "Compositor.h"

#include "platform/display/BitMap.h"
#include "platform/display/Blit.h"

#include <algorithm>

namespace ui::detail {

namespace {

using display::Bounds;

// Bounds include their last pixel, hence the + 1: an area ending at x = 9 touches one starting at
// x = 10.
bool overlapsOrTouches(const Bounds& a, const Bounds& b) noexcept
{
    return a.minX <= b.maxX + 1 && b.minX <= a.maxX + 1 && a.minY <= b.maxY + 1 && b.minY <= a.maxY + 1;
}

void fill(display::BitMap& frame, const Bounds& area, uint32_t argb)
{
    for (int y = area.minY; y <= area.maxY; ++y)
        std::fill(frame.pixelRow(y) + area.minX, frame.pixelRow(y) + area.maxX + 1, argb);
}

// The area must lie within both plane and frame; composeArea ensures the former by intersecting
// first. With the plane's left at 100, an area from x = 120 reads from source column 20.
void copyPlane(display::BitMap& frame, const ScreenPlane& plane, const Bounds& area)
{
    display::BlitArgs copy;
    copy.source = plane.bitMap;
    copy.srcX = area.minX - plane.left;
    copy.srcY = area.minY - plane.top;
    copy.dest = &frame;
    copy.destX = area.minX;
    copy.destY = area.minY;
    copy.width = area.maxX - area.minX + 1;
    copy.height = area.maxY - area.minY + 1;
    display::bltBitMap(copy);
}

} // namespace

Bounds ScreenPlane::bounds() const noexcept
{
    if (!bitMap)
        return {};
    return {left, top, left + bitMap->width() - 1, top + bitMap->height() - 1};
}

void DamageList::add(Bounds area)
{
    area = area.intersection(m_screen);
    if (area.isEmpty())
        return;
    // Whatever the new area joins is taken out and merged into it, until it joins nothing more.
    for (auto joined = m_areas.begin(); joined != m_areas.end();) {
        if (overlapsOrTouches(*joined, area)) {
            area = area.hull(*joined);
            m_areas.erase(joined);
            // The grown hull may now reach areas already passed over, so the search starts again;
            // each restart has removed one area, so it ends.
            joined = m_areas.begin();
        } else {
            ++joined;
        }
    }
    m_areas.push_back(area);
    // The 17th separate area collapses the list into one hull, which also redraws undamaged pixels
    // in between.
    if (m_areas.size() > MAX_AREAS) {
        Bounds all = m_areas.front();
        for (const Bounds& each : m_areas)
            all = all.hull(each);
        m_areas.assign(1, all);
    }
}

void Compositor::addPlane(ScreenPlane* plane, bool inFront)
{
    // With levels Backdrop, Window, Window, Overlay, a new Window goes in at index 3 in front, or
    // at index 1 behind.
    const auto after = std::find_if(m_planes.begin(), m_planes.end(), [plane, inFront](const ScreenPlane* other) {
        return inFront ? other->level > plane->level : other->level >= plane->level;
    });
    m_planes.insert(after, plane);
    damage(plane->bounds());
}

void Compositor::removePlane(ScreenPlane* plane) noexcept
{
    const auto found = std::find(m_planes.begin(), m_planes.end(), plane);
    if (found == m_planes.end())
        return;
    m_planes.erase(found);
    // The plane is still read here, so it must outlive this call.
    damage(plane->bounds());
}

int Compositor::windowCount() const noexcept
{
    return static_cast<int>(
        std::count_if(m_planes.begin(), m_planes.end(), [](const ScreenPlane* plane) { return plane->isWindow; }));
}

void Compositor::compose(display::BitMap& frame, uint32_t backdropArgb) const
{
    for (const Bounds& area : m_damage.areas())
        composeArea(frame, area, backdropArgb);
}

// Each pixel is copied once, from the frontmost plane that shows there; the backdrop colour
// fills what no plane covers.
void Compositor::composeArea(display::BitMap& frame, const Bounds& area, uint32_t backdropArgb) const
{
    // The parts of the area that no plane has covered so far.
    std::vector<Bounds> open{area}, left;
    for (auto plane = m_planes.rbegin(); plane != m_planes.rend() && !open.empty(); ++plane) {
        if ((*plane)->hidden)
            continue;
        const Bounds bounds = (*plane)->bounds();
        left.clear();
        for (const Bounds& part : open) {
            const Bounds shown = bounds.intersection(part);
            if (!shown.isEmpty())
                copyPlane(frame, **plane, shown);
            display::forEachPartOutside(part, shown, [&left](const Bounds& piece) { left.push_back(piece); });
        }
        // What this plane left uncovered is all that the planes behind it may draw.
        open.swap(left);
    }
    for (const Bounds& part : open)
        fill(frame, part, backdropArgb);
}

} // namespace ui::detail

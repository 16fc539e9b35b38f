/*
 * Paints a round handle with a number on it and tells which part of it a point lies in. The count
 * is turned into text ahead of time, so drawing only passes on what is stored. The hit test uses
 * distance from the centre and the part test only direction, so a point outside the disc still
 * gets a part.
 */
#include "gui/map/MoveSizeHandle.h"

#include "foundation/texts/Catalog.h"
#include "gui/map/MapServices.h"
#include "gui/render/OverlayCanvas.h"
#include "gui/toolkit/Circle.h"

#include <cmath>

namespace {

constexpr size_t DISC_PEN = 30;
constexpr size_t MARK_PEN = 31;
constexpr size_t COUNT_FONT = 12;
// -150 and -30 degrees, rounded as the handle has always used them.
constexpr double LOWER_LEFT_RAY = -2.617993878;
constexpr double LOWER_RIGHT_RAY = -0.523598775;

} // namespace

MoveSizeHandle::MoveSizeHandle(const MapServices& services, const UnitMoveId& move, const Location& centre)
    : m_services(services)
    , m_move(move)
    , m_centre(centre)
{
}

void MoveSizeHandle::setCount(uint32_t count)
{
    if (count == m_count)
        return;
    // Formatting comes before the count is stored: if it throws, the old count stays and the next
    // call tries again.
    m_text = Catalog().format(count);
    m_count = count;
}

bool MoveSizeHandle::contains(const Location& point) const noexcept
{
    return m_shown && point.distanceSquared(m_centre) <= static_cast<int64_t>(RADIUS) * RADIUS;
}

uint32_t MoveSizeHandle::dragDirection(const Location& point) const noexcept
{
    if (!m_shown)
        return NONE;
    const double dx = static_cast<double>(point.x) - static_cast<double>(m_centre.x);
    const double dy = static_cast<double>(m_centre.y) - static_cast<double>(point.y);
    if (dx == 0.0)
        return dy >= 0.0 ? NONE : LOWER;
    const bool left = dx < 0.0;
    if (dy >= 0.0)
        return left ? LEFT : RIGHT;
    // Screen y grows downwards and dy is flipped, so angles here are negative. A point 10 left and
    // 10 below gives -135 degrees, LOWER; 20 left and 5 below gives about -166, LEFT.
    const double angle = std::atan2(dy, dx);
    if (left) {
        if (angle == LOWER_LEFT_RAY)
            return NONE;
        return angle < LOWER_LEFT_RAY ? LEFT : LOWER;
    }
    if (angle == LOWER_RIGHT_RAY)
        return NONE;
    return angle > LOWER_RIGHT_RAY ? RIGHT : LOWER;
}

void MoveSizeHandle::draw(OverlayCanvas& overlay) const
{
    if (!m_shown)
        return;
    overlay.drawMoveHandle(Circle(m_centre, RADIUS), *m_services.getPen(DISC_PEN), *m_services.getPen(MARK_PEN),
        *m_services.getFont(COUNT_FONT), m_text);
}

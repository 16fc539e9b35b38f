#pragma once

// How a screen's framebuffer is made: the backdrop colour, then its planes back to front (backdrop
// windows, the screen bar, ordinary windows, the overlay of menus), each an opaque bitmap at a
// place. Only the damaged areas are composed again, once per pass of the display service.

#include "platform/display/Bounds.h"

#include <cstdint>
#include <vector>

namespace display {
class BitMap;
}

namespace ui::detail {

enum class PlaneLevel { Backdrop, Bar, Window, Overlay };

struct ScreenPlane {
    const display::BitMap* bitMap = nullptr;
    int left = 0;
    int top = 0;
    PlaneLevel level = PlaneLevel::Window;
    bool isWindow = true; // a window keeps its screen from closing
    bool hidden = false;

    display::Bounds bounds() const noexcept;
};

// Damaged areas of one screen: areas that overlap or touch are merged, and past a few areas
// everything is one.
class DamageList {
public:
    static constexpr size_t MAX_AREAS = 16;

    explicit DamageList(display::Bounds screen) noexcept : m_screen(screen) { }
    // The part of area on the screen is damaged.
    void add(display::Bounds area);
    bool isEmpty() const noexcept { return m_areas.empty(); }
    const std::vector<display::Bounds>& areas() const noexcept { return m_areas; }
    void clear() noexcept { m_areas.clear(); }

private:
    display::Bounds m_screen;
    std::vector<display::Bounds> m_areas;
};

class Compositor {
public:
    explicit Compositor(display::Bounds screen) noexcept : m_damage(screen) { }

    // The plane (the caller's, kept until removed) shows in front of its level, or behind it;
    // its area is damaged.
    void addPlane(ScreenPlane* plane, bool inFront = true);
    void removePlane(ScreenPlane* plane) noexcept;
    int windowCount() const noexcept;
    // Back to front.
    const std::vector<ScreenPlane*>& planes() const noexcept { return m_planes; }
    void damage(display::Bounds area) { m_damage.add(area); }
    bool hasDamage() const noexcept { return !m_damage.isEmpty(); }
    const std::vector<display::Bounds>& damagedAreas() const noexcept { return m_damage.areas(); }

    // Composes the damaged areas into frame, over the backdrop colour.
    void compose(display::BitMap& frame, uint32_t backdropArgb) const;
    void clearDamage() noexcept { m_damage.clear(); }

private:
    void composeArea(display::BitMap& frame, const display::Bounds& area, uint32_t backdropArgb) const;

    std::vector<ScreenPlane*> m_planes; // back to front
    DamageList m_damage;
};

} // namespace ui::detail

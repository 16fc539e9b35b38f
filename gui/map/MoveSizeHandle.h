#pragma once

#include "foundation/ids/UnitMoveId.h"
#include "gui/toolkit/Location.h"

#include <cstdint>
#include <string>

class MapServices;
class OverlayCanvas;

// The disc at the end of the move under way: its left part asks for one unit more, its right part
// for one less, its lower part ends the move. Its centre stays at the gadget pixel where it was
// made; a hidden handle is neither drawn nor hit.
class MoveSizeHandle {
public:
    static constexpr uint32_t RADIUS = 22;
    enum Part : uint32_t { LOWER = 1, LEFT = 2, RIGHT = 3, NONE = 4 };

    MoveSizeHandle(const MapServices& services, const UnitMoveId& move, const Location& centre);

    const UnitMoveId& getMoveId() const noexcept { return m_move; }
    uint32_t getCount() const noexcept { return m_count; }
    const std::string& getText() const noexcept { return m_text; }
    bool isShown() const noexcept { return m_shown; }
    // The text is made anew only when the count changes.
    void setCount(uint32_t count);
    void setShown(bool shown) noexcept { m_shown = shown; }
    bool contains(const Location& point) const noexcept;
    // One of Part.
    uint32_t dragDirection(const Location& point) const noexcept;
    void draw(OverlayCanvas& overlay) const;

private:
    const MapServices& m_services;
    UnitMoveId m_move;
    uint32_t m_count = 0;
    std::string m_text;
    Location m_centre;
    bool m_shown = false;
};

#pragma once

#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "gui/toolkit/Widget.h"

#include <cstdint>
#include <memory>
#include <string>

class GameSpace;
class MapServices;
class OverlayCanvas;
class PrivateImage;

// A group of units standing in one territory: their picture with their number on it. The base of
// the three marker kinds, never made by itself. A marker joins its territory's stack when made
// and leaves it when destroyed; it is shown and hit only once the stack has placed it.
class UnitMarker : public Widget {
public:
    // What a selected marker's pictures gain per channel.
    static constexpr uint32_t BRIGHTEN = 70;

    ~UnitMarker() override;

    void setSelected(bool selected) noexcept { m_selected = selected; }
    bool isSelected() const noexcept { return m_selected; }
    const Location& getLocation() const noexcept { return m_location; }
    Size getSize() const noexcept;
    uint32_t getSerial() const noexcept { return m_serial; }
    const UnitType& getUnitType() const noexcept { return m_unitType; }
    uint32_t getCount() const noexcept { return m_count; }
    const CombatTarget& getCombatTarget() const noexcept { return m_combatTarget; }
    GameSpace* getGameSpace() const noexcept { return m_space; }
    const std::shared_ptr<PrivateImage>& getImage() const noexcept { return m_picture; }

    // Each moves the bounds with the picture.
    void setLocation(const Location& location) noexcept;
    void setImage(std::shared_ptr<PrivateImage> picture) noexcept;
    // The picture of the marker's unit type in that nation's colours; throws bad_id as
    // UnitImages does and then keeps the picture.
    void setNation(const NationId& nation);
    void setCount(uint32_t count);

    // Inside the bounds, on a pixel of the picture that is not black.
    bool contains(const Location& location) const override;
    // The picture (brightened when selected), then the count when above 1.
    virtual void paint(OverlayCanvas& overlay) const;

    // The picture with its corner at the location, or a brightened copy of it; the shared
    // picture itself never changes.
    static void drawPicture(OverlayCanvas& overlay, const std::shared_ptr<PrivateImage>& picture, const Location& at, bool brightened);

    // The serial numbers start again from 0; for tests only.
    static void resetSerialsForTests() noexcept { s_nextSerial = 0; }

protected:
    // Throws bad_id naming "NationId" or "UnitType" when there is no picture, before the marker
    // joins its territory.
    UnitMarker(const MapServices& services, const UnitType& type, const NationId& nation, uint32_t count,
        const CombatTarget& target, GameSpace* space);

    const MapServices& services() const noexcept { return m_services; }
    // The two halves of paint, for kinds that draw their cargo pictures between them: the count
    // goes last so that nothing covers it.
    void paintPicture(OverlayCanvas& overlay) const;
    void paintCount(OverlayCanvas& overlay) const;

private:
    void updateBounds() noexcept;

    static uint32_t s_nextSerial;

    const MapServices& m_services;
    std::shared_ptr<PrivateImage> m_picture;
    Location m_location;
    bool m_selected = false;
    uint32_t m_serial;
    UnitType m_unitType;
    uint32_t m_count;
    CombatTarget m_combatTarget;
    GameSpace* m_space;
    std::string m_countText;
};

#pragma once

#include "gui/map/CargoPictures.h"
#include "gui/map/UnitMarker.h"

// The units of a move where it ends, or the cargo it unloads, with up to two carried units. It
// has no listener: a click on it reaches nobody.
class MovedUnitMarker final : public UnitMarker {
public:
    // Throws as UnitMarker does.
    MovedUnitMarker(const MapServices& services, const UnitType& type, const NationId& nation, uint32_t count,
        const CombatTarget& target, GameSpace* space);
    ~MovedUnitMarker() override;

    // Throw bad_id as UnitImages does; the picture then stays as it was.
    void setFirstCargoImage(const UnitType& type, const NationId& nation) { m_cargo.setFirst(type, nation); }
    void setSecondCargoImage(const UnitType& type, const NationId& nation) { m_cargo.setSecond(type, nation); }
    const CargoPictures& getCargo() const noexcept { return m_cargo; }

    // The marker, then the cargo, never brightened.
    void paint(OverlayCanvas& overlay) const override;

private:
    CargoPictures m_cargo;
};

#pragma once

#include "gui/map/UnitMarker.h"

// Units placed in this placement phase that may still be taken back; drawn with a white frame.
class DeployedMarker final : public UnitMarker {
public:
    // Throws as UnitMarker does.
    DeployedMarker(const MapServices& services, const UnitType& type, const NationId& nation, uint32_t count,
        const CombatTarget& target, GameSpace* space);
    ~DeployedMarker() override;

    void paint(OverlayCanvas& overlay) const override;
};

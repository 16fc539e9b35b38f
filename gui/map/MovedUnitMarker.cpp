/*
 * Replaces the base marker's painting to put cargo pictures, laid out from the marker's location
 * and size, between the unit picture and its count.
 */
#include "gui/map/MovedUnitMarker.h"

MovedUnitMarker::MovedUnitMarker(const MapServices& services, const UnitType& type, const NationId& nation,
    uint32_t count, const CombatTarget& target, GameSpace* space)
    : UnitMarker(services, type, nation, count, target, space)
{
}

MovedUnitMarker::~MovedUnitMarker() = default;

void MovedUnitMarker::paint(OverlayCanvas& overlay) const
{
    paintPicture(overlay);
    m_cargo.paint(overlay, getLocation(), getSize(), false);
    paintCount(overlay);
}

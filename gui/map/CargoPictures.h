#pragma once

#include <cstddef>
#include <memory>

class Location;
class NationId;
class OverlayCanvas;
class PrivateImage;
class Size;
class UnitType;

// Up to two pictures of carried units, shown in the bottom corners of a marker.
class CargoPictures {
public:
    // Each takes the unit's Laded picture; throws bad_id as UnitImages does and then keeps the
    // old picture.
    void setFirst(const UnitType& type, const NationId& nation);
    void setSecond(const UnitType& type, const NationId& nation);
    void clear() noexcept;

    const std::shared_ptr<PrivateImage>& getFirst() const noexcept { return m_first; }
    const std::shared_ptr<PrivateImage>& getSecond() const noexcept { return m_second; }

    // The first at the bottom left of the marker's picture, the second (only with a first) at its
    // bottom right on the same top line.
    void paint(OverlayCanvas& overlay, const Location& marker, const Size& picture, bool brightened) const;

private:
    std::shared_ptr<PrivateImage> m_first;
    std::shared_ptr<PrivateImage> m_second;
};

// The cargo rule: nothing without carried units; else the first record's unit, then that unit
// again when the record counts more than one, else the second record's unit. Further records
// are not shown. at(index) gives one of the count carried-unit records.
template <class Marker, class At>
void showCargo(Marker& marker, size_t count, At at)
{
    if (count == 0)
        return;
    const auto& first = at(0);
    marker.setFirstCargoImage(first.getUnitType(), first.getNationId());
    if (first.getCount() > 1)
        marker.setSecondCargoImage(first.getUnitType(), first.getNationId());
    else if (count > 1)
        marker.setSecondCargoImage(at(1).getUnitType(), at(1).getNationId());
}

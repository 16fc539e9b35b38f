/*
 * Holds up to two cargo pictures and draws them over a marker. The second depends on the first,
 * whose position gives it its top line, so paint() stops when the first is missing.
 */
#include "gui/map/CargoPictures.h"

#include "gui/map/UnitMarker.h"
#include "gui/render/UnitImages.h"
#include "gui/toolkit/PrivateImage.h"

void CargoPictures::setFirst(const UnitType& type, const NationId& nation)
{
    m_first = UnitImages().getLadedUnitImage(type, nation);
}

void CargoPictures::setSecond(const UnitType& type, const NationId& nation)
{
    m_second = UnitImages().getLadedUnitImage(type, nation);
}

void CargoPictures::clear() noexcept
{
    m_first.reset();
    m_second.reset();
}

void CargoPictures::paint(OverlayCanvas& overlay, const Location& marker, const Size& picture, bool brightened) const
{
    if (!m_first)
        return;
    const Size first = m_first->getBitMap()->getSize();
    // Lines up the bottom edges: marker.y 10, a picture 32 high and cargo 12 high give 10 + 32 -
    // 12 = 30. The casts keep the sum signed.
    const Location left(marker.x, marker.y + static_cast<int32_t>(picture.height) - static_cast<int32_t>(first.height));
    UnitMarker::drawPicture(overlay, m_first, left, brightened);
    if (!m_second)
        return;
    const Size second = m_second->getBitMap()->getSize();
    // Lines up the right edges: left.x 5 and widths 40 and 16 give 5 + 40 - 16 = 29.
    const Location right(left.x + static_cast<int32_t>(picture.width) - static_cast<int32_t>(second.width), left.y);
    UnitMarker::drawPicture(overlay, m_second, right, brightened);
}

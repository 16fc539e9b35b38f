/*
 * Ties a unit picture and its count to a territory, and handles its placing, hit test and
 * painting. Location and picture together decide the widget's bounds, so both setters end in
 * updateBounds. Painting runs in two halves, picture then count, which derived markers can call
 * separately.
 */
#include "gui/map/UnitMarker.h"

#include "foundation/texts/Catalog.h"
#include "gui/map/GameSpace.h"
#include "gui/map/MapServices.h"
#include "gui/render/OverlayCanvas.h"
#include "gui/render/UnitImages.h"
#include "gui/toolkit/PrivateImage.h"

namespace {

constexpr size_t COUNT_FONT = 3;
constexpr size_t COUNT_PEN = 20;
constexpr size_t SHADOW_PEN = 21;
const Location SHADOW_OFFSETS[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}, {2, 2}};

} // namespace

uint32_t UnitMarker::s_nextSerial = 0;

UnitMarker::UnitMarker(const MapServices& services, const UnitType& type, const NationId& nation, uint32_t count,
    const CombatTarget& target, GameSpace* space)
    : m_services(services)
    , m_picture(UnitImages().getUnitImage(type, nation))
    , m_serial(s_nextSerial)
    , m_unitType(type)
    , m_count(count)
    , m_combatTarget(target)
    , m_space(space)
    , m_countText(Catalog().format(count))
{
    // The territory gets this marker while only the base part is built, so a virtual call made
    // from there would reach UnitMarker's own version. The serial advances afterwards, so a marker
    // that fails to be made uses up no number.
    m_space->addMarker(this);
    ++s_nextSerial;
}

UnitMarker::~UnitMarker()
{
    m_space->removeMarker(this);
}

Size UnitMarker::getSize() const noexcept
{
    return m_picture->getBitMap()->getSize();
}

void UnitMarker::setLocation(const Location& location) noexcept
{
    m_location = location;
    updateBounds();
}

// The picture must not be null, because updateBounds reads its size at once.
void UnitMarker::setImage(std::shared_ptr<PrivateImage> picture) noexcept
{
    m_picture = std::move(picture);
    updateBounds();
}

void UnitMarker::setNation(const NationId& nation)
{
    setImage(UnitImages().getUnitImage(m_unitType, nation));
}

void UnitMarker::setCount(uint32_t count)
{
    if (count == m_count)
        return;
    m_countText = Catalog().format(count);
    m_count = count;
}

void UnitMarker::updateBounds() noexcept
{
    setBounds(m_location, getSize());
}

bool UnitMarker::contains(const Location& location) const
{
    if (!Widget::contains(location))
        return false;
    // The pixel is looked up relative to the picture's corner: with the marker at (100, 50), a
    // click at (103, 58) tests pixel (3, 8).
    return m_picture->isOpaqueAt(Location(location.x - m_location.x, location.y - m_location.y));
}

void UnitMarker::drawPicture(OverlayCanvas& overlay, const std::shared_ptr<PrivateImage>& picture, const Location& at, bool brightened)
{
    if (!brightened) {
        overlay.drawImage(picture, at);
        return;
    }
    // A new copy is made at each brightened paint, so the gain is applied once and never adds up.
    const std::shared_ptr<PrivateImage> copy = PrivateImage::create(*picture);
    copy->brighten(BRIGHTEN);
    overlay.drawImage(copy, at);
}

void UnitMarker::paint(OverlayCanvas& overlay) const
{
    paintPicture(overlay);
    paintCount(overlay);
}

void UnitMarker::paintPicture(OverlayCanvas& overlay) const
{
    drawPicture(overlay, m_picture, m_location, m_selected);
}

void UnitMarker::paintCount(OverlayCanvas& overlay) const
{
    if (m_count <= 1)
        return;
    overlay.setFont(*m_services.getFont(COUNT_FONT));
    const Size text = overlay.textSize(m_countText);
    const Size picture = getSize();
    // Centres the count along the bottom edge: text of 10x8 on a 40x30 picture starts 15 right and
    // 22 down. Text larger than the picture in one direction starts at the picture's edge there.
    const int32_t dx = picture.width >= text.width ? static_cast<int32_t>((picture.width - text.width) / 2) : 0;
    const int32_t dy = picture.height >= text.height ? static_cast<int32_t>(picture.height - text.height) : 0;
    const Location at(m_location.x + dx, m_location.y + dy);
    // The shadow rings the yellow figures as well as dropping from them, so that they read on the
    // yellow plate of Japan's pictures as on the others.
    overlay.setPen(*m_services.getPen(SHADOW_PEN));
    for (const Location offset : SHADOW_OFFSETS)
        overlay.drawText(m_countText, Location(at.x + offset.x, at.y + offset.y));
    overlay.setPen(*m_services.getPen(COUNT_PEN));
    overlay.drawText(m_countText, at);
}

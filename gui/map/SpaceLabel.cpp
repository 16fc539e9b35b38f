/*
 * Keeps a territory's name, its label box and an optional number text, and draws them on the map
 * canvas. Name and box are fetched once on construction, while fonts and pens are looked up by
 * number at each draw.
 */
#include "gui/map/SpaceLabel.h"

#include "foundation/texts/Catalog.h"
#include "gui/map/MapServices.h"
#include "gui/render/MapCanvas.h"
#include "gui/render/TerritoryLabels.h"
#include "gui/render/TerritoryTextIds.h"

namespace {

constexpr size_t NAME_FONT = 9;
constexpr size_t NAME_PEN = 28;
constexpr size_t VALUE_FONT = 8;
constexpr size_t VALUE_TEXT_PEN = 25;
constexpr size_t VALUE_DISC_PEN = 26;

} // namespace

SpaceLabel::SpaceLabel(const MapServices& services, TerritoryId territory)
    : m_services(services)
    , m_name(Catalog().getString(TerritoryLabelIds::getTextId(territory)))
    , m_box(TerritoryLabels::getBox(territory))
{
}

void SpaceLabel::setValue(uint32_t value)
{
    m_value = Catalog().format(value);
}

void SpaceLabel::draw(MapCanvas& canvas) const
{
    // The name is drawn inside its box, or not at all.
    if (!canvas.missesClip(m_box))
        canvas.drawLabel(m_name, m_box, *m_services.getFont(NAME_FONT), *m_services.getPen(NAME_PEN));
    // Not tied to the clip test above: the badge lies outside the name's box and may need drawing
    // when the name does not.
    if (m_value)
        canvas.drawCapital(*m_value, m_box, *m_services.getFont(VALUE_FONT), *m_services.getPen(VALUE_TEXT_PEN),
            *m_services.getPen(VALUE_DISC_PEN));
}

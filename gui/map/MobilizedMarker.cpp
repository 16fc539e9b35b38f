/*
 * Paints a unit's marker in layers and sums up its visible state as a Look. The moves text is
 * formatted when the number is set, not at each paint, so m_movesLeft and m_movesText have to
 * change together.
 */
#include "gui/map/MobilizedMarker.h"

#include "foundation/texts/Catalog.h"
#include "gui/map/MapServices.h"
#include "gui/render/OverlayCanvas.h"

namespace {

constexpr size_t MOVES_FONT = 4;
constexpr size_t MOVES_PEN = 22;
constexpr size_t MOVES_BOX_PEN = 23;
constexpr size_t FRAME_PEN = 29;

} // namespace

MobilizedMarker::MobilizedMarker(const MapServices& services, const UnitId& unit, const UnitType& type,
    const NationId& nation, uint32_t count, uint32_t movesLeft, const CombatTarget& target, GameSpace* space)
    : UnitMarker(services, type, nation, count, target, space)
    , m_unitId(unit)
    , m_movesLeft(movesLeft)
    , m_movesText(Catalog().format(movesLeft))
{
}

MobilizedMarker::~MobilizedMarker() = default;

MobilizedMarker::Look MobilizedMarker::getLook() const noexcept
{
    // Images are compared by address, not by content. The moves text is left out because it
    // follows from the number.
    return {getImage().get(), getCount(), m_movesLeft, m_outlined, isSelected(), m_cargo.getFirst().get(),
        m_cargo.getSecond().get()};
}

void MobilizedMarker::setMovesLeft(uint32_t movesLeft)
{
    if (movesLeft == m_movesLeft)
        return;
    // Formatted before the number is stored: if that throws, the old number and text still match.
    m_movesText = Catalog().format(movesLeft);
    m_movesLeft = movesLeft;
}

void MobilizedMarker::paint(OverlayCanvas& overlay) const
{
    paintPicture(overlay);
    const Location& at = getLocation();
    m_cargo.paint(overlay, at, getSize(), isSelected());
    paintCount(overlay);
    // A unit with no moves left shows no box at all, rather than a 0.
    if (m_movesLeft != 0) {
        overlay.setFont(*services().getFont(MOVES_FONT));
        const Size text = overlay.textSize(m_movesText);
        Rectangle box;
        // The 2 extra pixels leave one on each side of the text: a text 7 wide gets a box 9 wide
        // and starts 1 in.
        box.set(at.x, at.y, static_cast<int32_t>(text.width) + 2, static_cast<int32_t>(text.height));
        overlay.setPen(*services().getPen(MOVES_BOX_PEN));
        overlay.fillRect(box);
        overlay.setPen(*services().getPen(MOVES_PEN));
        overlay.drawText(m_movesText, Location(at.x + 1, at.y));
    }
    if (m_outlined) {
        overlay.setPen(*services().getPen(FRAME_PEN));
        overlay.drawRect(getBounds());
    }
}

/*
 * Writes the shown map as plain text: a line for the map itself, then one for each visible
 * territory, each placed marker and each move. A line gives the item's box in screen pixels and,
 * where one is found, a pixel at which a click would reach it. Those pixels come from asking the
 * map's own hit tests over a grid of candidates, so an item that others cover keeps its box but
 * loses its point. Tests run in gadget pixels; the origin is added only when text is written.
 */
#include "gui/map/GameMap.h"

#include "gui/map/DeployedMarker.h"
#include "gui/map/GameSpace.h"
#include "gui/map/MarkerMove.h"
#include "gui/map/MarkerMoveLayer.h"
#include "gui/map/MobilizedMarker.h"
#include "gui/map/MoveSizeHandle.h"
#include "foundation/texts/Catalog.h"
#include "gui/render/TerritoryTextIds.h"
#include "platform/ui/intuition/Window.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Candidates lie this far apart; a pixel is taken only when the pixels this far around it hit
// the same thing, so a click there does not depend on rounding.
constexpr int32_t GRID = 3;
// The scan stays this far inside the box, so the four neighbours tested around a candidate never
// leave it.
constexpr int32_t MARGIN = 1;

// The origin moves only the position: a box at 10,20 with origin 100,50 starts at 110,70 and keeps
// its size.
std::string boxText(const Rectangle& box, const Location& origin)
{
    return std::to_string(box.left + origin.x) + "," + std::to_string(box.top + origin.y) + " "
         + std::to_string(box.getWidth()) + "x" + std::to_string(box.getHeight());
}

// The pixel of the box nearest its middle at which the test holds around it, in gadget pixels.
std::optional<Location> pixelInside(const Rectangle& box, const std::function<bool(const Location&)>& hits)
{
    const Location middle((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    std::optional<Location> best;
    long bestDistance = 0;
    // A box from 0 to 10 is tried at 1, 4 and 7. One whose edges are less than 2 apart has no
    // candidate and gives no pixel.
    for (int32_t y = box.top + MARGIN; y <= box.bottom - MARGIN; y += GRID)
        for (int32_t x = box.left + MARGIN; x <= box.right - MARGIN; x += GRID) {
            const long dx = x - middle.x, dy = y - middle.y;
            const long distance = dx * dx + dy * dy;
            // The distance is compared before the five hit tests to save them. On a tie the
            // earlier pixel stays, which is the upper one, then the left one.
            if (best && distance >= bestDistance)
                continue;
            const Location at(x, y);
            if (hits(at) && hits(Location(x - MARGIN, y)) && hits(Location(x + MARGIN, y))
                && hits(Location(x, y - MARGIN)) && hits(Location(x, y + MARGIN))) {
                best = at;
                bestDistance = distance;
            }
        }
    return best;
}

// No pixel gives no text at all, so a line without "at" means that no candidate passed.
std::string atText(const std::optional<Location>& at, const Location& origin)
{
    if (!at)
        return "";
    return " at " + std::to_string(at->x + origin.x) + "," + std::to_string(at->y + origin.y);
}

// The territory's full name on one line; empty for a sea zone.
std::string nameOf(const TerritoryId& territory)
{
    const uint32_t text = TerritoryNameIds::getTextId(territory);
    std::string name = text ? Catalog().getString(text) : "";
    // Quotes go as well as line breaks, because dump puts the name between quotes.
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '\n' || c == '"'; }, ' ');
    return name;
}

// Six significant digits: 1234.5678 becomes "1234.57". The longest result, with sign and exponent,
// fits the buffer.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

} // namespace

std::string GameMap::dump() const
{
    if (!m_shown.canvas)
        return "";
    const Rectangle& bounds = getMapBounds();
    // Gadget pixels to screen pixels (to window pixels while in no window).
    const ui::Window* window = getWindow();
    const Location origin((window ? window->LeftEdge : 0) + bounds.left, (window ? window->TopEdge : 0) + bounds.top);
    const Box view = m_transform.toWorld(m_gadgetRect);
    std::string text = "map " + boxText(m_gadgetRect, origin) + " view " + number(view.left) + "," + number(view.top)
                     + " " + number(view.right) + "," + number(view.bottom) + " scale "
                     + number(m_transform.getScale()) + "\n";

    // The strips are moved by the corner of the map bounds to compare them with gadget pixels.
    // Their right and bottom edges count as inside, while the gadget's width and height are
    // already outside.
    const auto inGadget = [&](const Location& at) {
        const auto strip = [&](const Rectangle& area) {
            return at.x >= area.left - bounds.left && at.x <= area.right - bounds.left && at.y >= area.top - bounds.top
                && at.y <= area.bottom - bounds.top;
        };
        return at.x >= 0 && at.y >= 0 && at.x < m_gadgetRect.getWidth() && at.y < m_gadgetRect.getHeight()
            && !strip(getRightStrip()) && !strip(getLeftStrip());
    };
    // What the move layer takes before the territories and markers see the click.
    const auto takenByMoves = [&](const Location& at) {
        if (m_moves->getHandle() && m_moves->getHandle()->contains(at))
            return true;
        for (const auto& move : m_moves->getMoves())
            if (move->hasTarget() && move->hitTest(at))
                return true;
        return false;
    };
    // The test passes only if the hit test returns this very widget, so a marker lying on a
    // territory hides the pixels below it. The target is captured by value because the parameter
    // is gone once the inner function is returned; the rest refers to locals of dump, so the
    // function must not outlive the call.
    const auto reaches = [&](const Widget* target) {
        return [&, target](const Location& at) {
            return inGadget(at) && !takenByMoves(at) && m_spaces.hitTest(at) == target;
        };
    };

    for (const GameSpace* space : m_spaces.getVisible()) {
        // GameSpace has its own getBounds, which gives the box in map units. The cast selects the
        // widget's rectangle on screen.
        const Rectangle& box = static_cast<const Widget&>(*space).getBounds();
        text += "territory " + std::to_string(space->getTerritoryId().value()) + " \"" + nameOf(space->getTerritoryId())
              + "\" " + boxText(box, origin) + atText(pixelInside(box, reaches(space)), origin) + "\n";
    }
    // A second pass over the spaces, so that marker lines follow all territory lines.
    for (const GameSpace* space : m_spaces.getVisible())
        for (const UnitMarker* marker : space->getMarkers().getPlaced()) {
            // Only a mobilized marker has a unit id to print; the others are written as "placed".
            const auto* mobilized = dynamic_cast<const MobilizedMarker*>(marker);
            const std::string kind = mobilized ? "marker " + std::to_string(mobilized->getUnitId().value()) + " " : "placed ";
            const Rectangle& box = marker->getBounds();
            text += kind + "territory " + std::to_string(space->getTerritoryId().value()) + " type "
                  + std::to_string(marker->getUnitType().value()) + " count " + std::to_string(marker->getCount()) + " "
                  + boxText(box, origin) + atText(pixelInside(box, reaches(marker)), origin) + "\n";
        }
    for (const auto& move : m_moves->getMoves()) {
        text += "move " + std::to_string(move->getUnitMoveId().value());
        if (const UnitMarker* target = move->getTargetMarker()) {
            const Rectangle& box = target->getBounds();
            // The test above would refuse these pixels, since it rejects what a move with a target
            // takes. The target marker is asked directly instead, and the handle stays excluded
            // because it comes before the moves.
            const auto clicked = [&](const Location& at) {
                return inGadget(at) && !(m_moves->getHandle() && m_moves->getHandle()->contains(at))
                    && target->contains(at);
            };
            text += " target " + boxText(box, origin) + atText(pixelInside(box, clicked), origin);
        }
        // A move without a target marker still gets its line, with the id alone.
        text += "\n";
    }
    return text;
}

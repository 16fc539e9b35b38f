/*
 * Turns small structs of move fields into the element text of a view document and has readView
 * parse it into the client's request objects. In the other direction it flattens the overlay's
 * queued move lines into plain values a test can compare. Many neighbouring fields share an
 * element name such as uint32, so only their order tells them apart, and each builder must keep
 * the order its view is read in.
 */
#pragma once

// The five move views built from their fields as the server sends them, and the overlay's queue
// of move lines read back as points, pen and dash.

#include "client/views/AddCombatMoveRequest.h"
#include "client/views/AddNonCombatMoveRequest.h"
#include "client/views/RemoveUnitMoveRequest.h"
#include "client/views/UpdateCombatMoveRequest.h"
#include "client/views/UpdateNonCombatMoveRequest.h"
#include "gui/render/OverlayCanvas.h"
#include "gui/toolkit/Polyline2D.h"
#include "tests/gui/map/MapViewTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace movetest {

using markertest::Cargo;
using markertest::element;

// An empty path still gives an empty PathList element, whereas cargoUnits leaves an empty list out
// altogether.
inline std::string pathList(const std::vector<uint32_t>& path)
{
    std::string body;
    for (const uint32_t t : path)
        body += element("TerritoryId", t);
    return "<PathList>" + body + "</PathList>";
}

// The caller names the list, but each entry is always called Unit and holds type, nation and count
// in that order. With no cargo the result is an empty string, so the document has no such list.
inline std::string cargoUnits(const char* list, const std::vector<Cargo>& cargo)
{
    if (cargo.empty())
        return "";
    std::string body;
    for (const Cargo& c : cargo)
        body += "<Unit>" + element("UnitType", c.type) + element("NationId", c.nation) + element("uint32", c.count)
            + "</Unit>";
    return "<" + std::string(list) + ">" + body + "</" + list + ">";
}

inline std::string flag(bool on)
{
    return element("boolean", on ? 1 : 0);
}

// The fields a test varies; the others are those of an ordinary move of one infantry.
struct Move {
    uint32_t id;
    uint32_t unit;
    std::vector<uint32_t> path;
    // From here on the fields have defaults, so a test can give just id, unit and path and get an
    // open move of size 1.
    bool closed = false;
    uint32_t target = 0;
    uint32_t targetMove = 0;
    uint32_t targetStep = 0;
    uint32_t size = 1;
    uint32_t largest = 1;
};

// The three numbers after the move id are size, a fixed 1 and largest. Unit type 1, nation 1 and
// the number 2 after the unit id are fixed too, so tests can't vary them through Move.
inline client::AddCombatMoveRequest addCombat(const Move& m)
{
    return markertest::readView<client::AddCombatMoveRequest>(element("UnitMoveId", m.id) + element("uint32", m.size)
        + element("uint32", 1) + element("uint32", m.largest) + element("CombatMoveTarget", m.target)
        + element("UnitMoveId", m.targetMove) + element("uint32", m.targetStep) + element("UnitId", m.unit)
        + element("UnitType", 1) + element("NationId", 1) + element("uint32", 2) + flag(m.closed) + pathList(m.path));
}

// Takes the same Move as addCombat but in another order: the unit's fields come before the sizes.
// Two flags stand before the path, of which the first is closed and the second is always false.
inline client::AddNonCombatMoveRequest addNonCombat(const Move& m)
{
    return markertest::readView<client::AddNonCombatMoveRequest>(element("UnitMoveId", m.id) + element("UnitId", m.unit)
        + element("UnitType", 1) + element("NationId", 1) + element("uint32", 2) + element("uint32", m.size)
        + element("uint32", 1) + element("uint32", m.largest) + element("NonCombatMoveTarget", m.target)
        + element("UnitMoveId", m.targetMove) + element("uint32", m.targetStep) + flag(m.closed) + flag(false)
        + pathList(m.path));
}

// A combat update: steps, the target's territory and unit, an unlade territory (999 none), a
// laded-onto unit (1 none) and the two cargo lists.
struct CombatUpdate {
    Move move;
    uint32_t steps = 0;
    uint32_t targetTerritory = 0;
    uint32_t targetUnit = 0;
    uint32_t unladeTerritory = 999;
    uint32_t ladedOnto = 1;
    // Only this update lets a test choose the unit type; the other builders always send 1.
    uint32_t type = 1;
    std::vector<Cargo> laded = {};
    std::vector<Cargo> unladed = {};
};

// The unlade territory and the laded-onto unit are sent without flags, so "none" has to be told by
// the values themselves, which is why their defaults are 999 and 1 and not 0.
inline client::UpdateCombatMoveRequest updateCombat(const CombatUpdate& u)
{
    const Move& m = u.move;
    return markertest::readView<client::UpdateCombatMoveRequest>(element("UnitMoveId", m.id) + element("uint32", u.steps)
        + element("uint32", m.size) + element("uint32", 1) + element("uint32", m.largest) + flag(m.closed)
        + element("TerritoryId", u.unladeTerritory) + element("CombatMoveTarget", m.target)
        + element("TerritoryId", u.targetTerritory) + element("UnitId", u.targetUnit)
        + element("UnitMoveId", m.targetMove) + element("uint32", m.targetStep) + element("UnitId", m.unit)
        + element("UnitType", u.type) + element("NationId", 1) + element("uint32", 2)
        + element("UnitId", u.ladedOnto) + pathList(m.path) + cargoUnits("LadedCargoList", u.laded)
        + cargoUnits("UnladedCargoList", u.unladed));
}

// A non-combat update; an unlade or laded-onto value of 0 leaves its flag clear.
struct NonCombatUpdate {
    Move move;
    uint32_t steps = 0;
    uint32_t lastTerritory = 0;
    uint32_t targetUnit = 0;
    uint32_t unladeTerritory = 0;
    uint32_t ladedOnto = 0;
    std::vector<Cargo> cargo = {};
};

// The two flags are derived from the values: unladeTerritory 5 sends a set flag and 5, while 0
// sends a clear flag followed by 0. Territory 0 or unit 0 therefore can't be sent as a set value
// here.
inline client::UpdateNonCombatMoveRequest updateNonCombat(const NonCombatUpdate& u)
{
    const Move& m = u.move;
    return markertest::readView<client::UpdateNonCombatMoveRequest>(element("UnitMoveId", m.id)
        + element("UnitId", m.unit) + element("uint32", 2) + element("UnitType", 1) + element("NationId", 1)
        + element("uint32", m.size) + element("uint32", 1) + element("uint32", m.largest)
        + element("NonCombatMoveTarget", m.target) + element("TerritoryId", u.lastTerritory)
        + element("UnitId", u.targetUnit) + element("UnitMoveId", m.targetMove) + element("uint32", m.targetStep)
        + flag(u.unladeTerritory != 0) + element("TerritoryId", u.unladeTerritory) + flag(u.ladedOnto != 0)
        + element("UnitId", u.ladedOnto) + element("uint32", u.steps) + flag(m.closed) + pathList(m.path)
        + cargoUnits("CargoList", u.cargo));
}

inline client::RemoveUnitMoveRequest removeMove(uint32_t id)
{
    return markertest::readView<client::RemoveUnitMoveRequest>(element("UnitMoveId", id));
}

// One queued line as the overlay got it.
struct QueuedLine {
    std::vector<Point2D> points;
    uint32_t rgb;
    bool dashed;
};

// Copies the points out of each record, so the result stays usable after the overlay's queue
// changes. Lines keep the order of the queue.
inline std::vector<QueuedLine> queuedLines(const OverlayCanvas& overlay)
{
    // Rounds instead of cutting off: a channel of 34 held as 34/255 may come back a hair under 34
    // after the multiplication, and truncation would make it 33. Values must lie within 0 to 1, or
    // the bits would spill into the neighbouring channel.
    const auto channel = [](double value) { return static_cast<uint32_t>(std::lround(value * 255.0)); };
    std::vector<QueuedLine> lines;
    for (const MoveArrowRecord& record : overlay.getMovePaths()) {
        QueuedLine line{{}, channel(record.colour.r) << 16 | channel(record.colour.g) << 8 | channel(record.colour.b),
            record.dashed};
        for (int32_t i = 0; i < record.line->getCount(); ++i)
            line.points.push_back(record.line->getPoint(static_cast<size_t>(i)));
        lines.push_back(line);
    }
    return lines;
}

// Both colours are written without alpha, to compare directly with the rgb of a QueuedLine.
constexpr uint32_t OPEN_RGB = 0xFF2266;     // pen 18
constexpr uint32_t FINISHED_RGB = 0x00E0E0; // pen 17

} // namespace movetest

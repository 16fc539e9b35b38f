/*
 * Builds the game as an XML element tree and returns it formatted into a byte buffer.
 * largeSavedGame writes the turn, the nations and their order itself, then passes the one writer
 * to the board, unit and plan functions in turn. Each of these closes every element it opens, so
 * the next list lands beside the last one, inside Game. They share no other state: they agree
 * because territory ids run from 1 to the same count and owner() gives the same nation for an id
 * wherever it is asked.
 */
#pragma once

// A saved game of any size for tests and benchmarks: a ring of land territories, each bordering
// the next, each with one infantry stack, and a battle plan on every eighth with a refuge and an
// attacker that unlades next door. Every reference the file makes is one the loader looks up.

#include "foundation/ids/ActionId.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/ids/UnitType.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlWriter.h"
#include "server/model/SavedGame.h"

#include <cstdint>
#include <memory>

namespace test {

// Ids 1 to 6 each get a Nation element, though nation 3 holds no territory and is absent from
// NationOrder.
constexpr uint32_t NATION_COUNT = 6;

// Deals the territories out to five nations in rotation by the remainder: 5 gives nation 1, 7
// gives nation 4, 8 gives nation 5. Two consecutive ids therefore never have the same owner, which
// the battle plans rely on.
inline NationId owner(uint32_t territory)
{
    const uint32_t playing[] = {1, 2, 4, 5, 6};
    return NationId(playing[territory % 5]);
}

inline void writeLargeBoard(XmlWriter& writer, uint32_t territories)
{
    writer.beginElement("TerritoryList");
    for (uint32_t t = 1; t <= territories; ++t) {
        writer.beginElement("Territory");
        writer.write(TerritoryId(t));
        writer.write(owner(t));
        writer.write(owner(t));
        writer.write(uint32_t{1});
        writer.write(TerritoryType::LAND);
        for (int flag = 0; flag < 4; ++flag)
            writer.write(false);
        writer.endElement();
    }
    writer.endElement();
    writer.beginElement("BorderList");
    for (uint32_t t = 1; t <= territories; ++t) {
        writer.beginElement("Border");
        writer.write(TerritoryId(t));
        // Closes the ring: with 16 territories, 3 borders 4 and 16 borders 1. With a count of zero
        // the loop never runs, so nothing is divided by zero.
        writer.write(TerritoryId(t % territories + 1));
        writer.endElement();
    }
    writer.endElement();
}

inline void writeLargeUnits(XmlWriter& writer, uint32_t territories)
{
    writer.beginElement("CombatUnitList");
    for (uint32_t t = 1; t <= territories; ++t) {
        writer.beginElement("Unit");
        writer.write(uint32_t{1});
        writer.write(UnitType::INFANTRY);
        writer.write(uint32_t{1});
        writer.write(CombatTarget::NONE);
        writer.write(false);
        writer.write(TerritoryId(t));
        writer.write(owner(t));
        writer.write(owner(t));
        writer.endElement();
    }
    writer.endElement();
    writer.beginElement("ReservedUnitList");
    writer.endElement();
}

inline void writeLargePlans(XmlWriter& writer, uint32_t territories)
{
    writer.beginElement("BattlePlanList");
    // Starting at 8 keeps the refuge t - 1 a valid id; below 8 territories the list stays empty.
    for (uint32_t t = 8; t <= territories; t += 8) {
        writer.beginElement("Plan");
        writer.write(TerritoryId(t));
        writer.write(int32_t{0});
        writer.beginElement("RefugeList");
        writer.write(TerritoryId(t - 1));
        writer.endElement();
        writer.beginElement("InvaderList");
        writer.beginElement("Unit");
        writer.write(UnitType::INFANTRY);
        writer.write(uint32_t{1});
        writer.write(uint32_t{0});
        // The attacker belongs to the refuge's owner: in the plan for 8, nation 4 from territory 7
        // attacks nation 5.
        writer.write(owner(t - 1));
        writer.write(CombatTarget::NONE);
        // Same formula as the border list, so the place named is always a written neighbour, even
        // for the last territory.
        writer.write(TerritoryId(t % territories + 1));
        writer.endElement();
        writer.endElement();
        writer.endElement();
    }
    writer.endElement();
    writer.beginElement("FlakReport");
    writer.write(uint32_t{0});
    writer.write(uint32_t{0});
    writer.endElement();
}

// The whole document, Germany to play in the research phase.
inline std::unique_ptr<ByteBuffer> largeSavedGame(uint32_t territories)
{
    XmlWriter writer("Zel");
    writer.beginElement("Game");
    writer.write("Version", SavedGame::VERSION);
    writer.beginElement("Turn");
    writer.write(NationId::GERMANY);
    writer.write(ActionId::RESEARCH);
    writer.endElement();
    writer.beginElement("NationList");
    for (uint32_t n = 1; n <= NATION_COUNT; ++n) {
        writer.beginElement("Nation");
        writer.write(NationId(n));
        writer.write(uint32_t{10});
        writer.write(uint32_t{10});
        writer.beginElement("TechnologyList");
        writer.endElement();
        writer.endElement();
    }
    writer.endElement();
    writer.beginElement("NationOrder");
    // The same five nations as in owner(); a change to one needs the other changed too.
    for (uint32_t n : {1, 4, 2, 5, 6})
        writer.write(NationId(n));
    writer.endElement();
    writeLargeBoard(writer, territories);
    writeLargeUnits(writer, territories);
    writeLargePlans(writer, territories);
    return XmlFormatter::format(*writer.getRoot());
}

} // namespace test

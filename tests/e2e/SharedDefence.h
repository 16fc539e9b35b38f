#pragma once

// A land defence shared by two players, as every network game of three players and every game
// beside a robot has it: a saved game at Germany's research, six German armour in Germany's land
// beside the United Kingdom's, where one British and two American infantry stand. One player
// plays Germany and Japan, one the United Kingdom, one the United States and the Soviet Union.

#include "tests/e2e/E2eSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test {

constexpr uint32_t SHARED_FRONT = 3, SHARED_SITE = 45;
constexpr uint32_t BRITAIN = 4, AMERICA = 5;
inline const std::vector<uint32_t> AMERICAN_NATIONS{5, 6};

// Writes the game into the directory; the file's path.
std::string writeSharedDefenceGame(const std::string& directory);

// A stack of a battle side as a view lists it.
struct SideStack {
    uint32_t unit;
    uint32_t nation;
    uint32_t count;
};

// A side of the land battle as a view shows it: the hits to take, the units chosen of them, the
// stacks alive and chosen.
struct SideShown {
    bool shown = false;
    uint32_t hits = 0;
    uint32_t chosen = 0;
    std::vector<SideStack> alive;
    std::vector<SideStack> dead;

    // The units of that nation's stacks in the list.
    static uint32_t unitsOf(const std::vector<SideStack>& stacks, uint32_t nation);
};

// The side of the last view of that kind among the views (the land battle's attacker or
// defender view); not shown when none is there.
SideShown lastSide(const std::vector<std::string>& views, const ViewRequestId& kind);
// The phase of the last land battle view among the views; 0 for none.
uint32_t lastPhase(const std::vector<std::string>& views);

// Germany's turn from its research to the resolution of its combat, its armour moved into the
// site, as the Axis player. A step the server refuses fails the test.
void moveOnTheSharedSite(ProbeClient& axis);
// The same, then the armour's fire at the site; the views of the fire.
std::vector<std::string> attackTheSharedSite(ProbeClient& axis);

// What the game map response says of the territory; empty when it names none.
std::string territoryIn(const std::string& map, uint32_t territory);

// A battle request for the site, and one for a stack of it with a count of one.
std::string atSite();
std::string oneOf(uint32_t unit);

} // namespace test

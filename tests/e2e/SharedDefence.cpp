/*
 * Prepares a battle in which two nations defend one territory, plays the attacker's way into it
 * and reads the sides back from the views. The saved game is made by editing the text of a
 * standard one, and the documents are searched with patterns and plain finds instead of being
 * parsed. The attacker's steps build on each other: the ids of the unit and of the move come out
 * of earlier responses and go into later requests. A refused step is recorded as a test failure
 * but doesn't stop the steps after it.
 */
#include "tests/e2e/SharedDefence.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace test {

namespace {

using Id = GameMasterRequestId;

// Writes a stack as the saved game holds it, without a UnitId; the map response does show one, and
// moveOnTheSharedSite looks it up there.
std::string unit(uint32_t count, uint32_t type, uint32_t territory, uint32_t nation)
{
    return "<Unit>" + field("uint32", count) + field("UnitType", type) + field("uint32", 0)
        + "<CombatTarget>1</CombatTarget><boolean>0</boolean>" + field("TerritoryId", territory)
        + field("NationId", nation) + field("NationId", nation) + "</Unit>";
}

// The stacks of the view's list of that name.
std::vector<SideStack> listed(const std::string& view, const std::string& list)
{
    // The unit type is matched but not captured, so the three groups come in the order of
    // SideStack's fields: unit, nation, count.
    static const std::regex STACK("<UnitId>([0-9]+)</UnitId><UnitType>[0-9]+</UnitType><NationId>([0-9]+)</NationId>"
                                  "<uint32>([0-9]+)</uint32>");
    std::vector<SideStack> stacks;
    auto shown = found(view, std::regex("<" + list + ">(.*?)</" + list + ">"));
    if (!shown)
        return stacks;
    // Kept in a named string, since the iterators below point into it.
    const std::string text = (*shown)[1];
    for (auto it = std::sregex_iterator(text.begin(), text.end(), STACK); it != std::sregex_iterator(); ++it)
        stacks.push_back({number((*it)[1]), number((*it)[2]), number((*it)[3])});
    return stacks;
}

// The exchange is handed over even after a refusal, so a caller must cope with a missing response.
void accepted(ProbeClient& axis, const GameMasterRequestId& request, const std::string& body,
              Exchange* exchange = nullptr)
{
    const Exchange answer = axis.ask(request, body);
    EXPECT_TRUE(answer.accepted()) << request.value() << " " << body << ": " << answer.response.value_or("none");
    if (exchange)
        *exchange = answer;
}

} // namespace

std::string writeSharedDefenceGame(const std::string& directory)
{
    std::ifstream fixture(ZEL_FIXTURES_DIR "/standard-new-game.zel", std::ios::binary);
    std::string game((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
    game = std::regex_replace(game, std::regex("<Turn>.*?</Turn>"),
                              "<Turn><NationId>1</NationId><ActionId>2</ActionId></Turn>");
    // The opening's units of the two territories give way to the battle's.
    for (size_t at = game.find("<Unit>"); at != std::string::npos; at = game.find("<Unit>", at)) {
        // The 7 is the length of the closing tag, so end lies just past the stack.
        const size_t end = game.find("</Unit>", at) + 7;
        const std::string stack = game.substr(at, end - at);
        // The field brings its tags along, so territory 3 doesn't match 13 or 45. After an erase
        // the position stays, because the next stack has moved up to it.
        if (stack.find(field("TerritoryId", SHARED_FRONT)) != std::string::npos
            || stack.find(field("TerritoryId", SHARED_SITE)) != std::string::npos)
            game.erase(at, end - at);
        else
            at = end;
    }
    // Britain's one unit and America's two are separate stacks, three defending units in all. They
    // go in after the loop above, which would otherwise erase them again.
    const std::string units = unit(6, 2, SHARED_FRONT, 1) + unit(1, 1, SHARED_SITE, BRITAIN)
        + unit(2, 1, SHARED_SITE, AMERICA);
    game.insert(game.find("</CombatUnitList>"), units);
    const std::string path = directory + "/shared-defence.zel";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary) << game;
    return path;
}

// Adds up all the nation's stacks, as it may have several; 0 when it has none.
uint32_t SideShown::unitsOf(const std::vector<SideStack>& stacks, uint32_t nation)
{
    uint32_t units = 0;
    for (const SideStack& stack : stacks)
        units += stack.nation == nation ? stack.count : 0;
    return units;
}

// Searches from the newest view back and passes over one of the right kind that carries no counts.
// The first count is the hits, the second the units chosen.
SideShown lastSide(const std::vector<std::string>& views, const ViewRequestId& kind)
{
    static const std::regex COUNTS("</TerritoryId><uint32>([0-9]+)</uint32><uint32>([0-9]+)</uint32>");
    SideShown defence;
    for (auto view = views.rbegin(); view != views.rend() && !defence.shown; ++view) {
        auto counts = viewKind(*view) == kind.value() ? found(*view, COUNTS) : std::nullopt;
        if (!counts)
            continue;
        defence = {true, number((*counts)[1]), number((*counts)[2]), listed(*view, "Alive"), listed(*view, "Dead")};
    }
    return defence;
}

uint32_t lastPhase(const std::vector<std::string>& views)
{
    static const std::regex PHASE("</TerritoryId><BattlePhase>([0-9]+)</BattlePhase>");
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        auto phase = viewKind(*view) == ViewRequestId::UPDATE_LAND_BATTLE.value() ? found(*view, PHASE) : std::nullopt;
        if (phase)
            return number((*phase)[1]);
    }
    return 0;
}

// The id must follow the opening tag directly, so a TerritoryId deeper inside another territory
// isn't taken for it. The text returned stops before the closing tag.
std::string territoryIn(const std::string& map, uint32_t territory)
{
    const size_t at = map.find("<Territory>" + field("TerritoryId", territory));
    return at == std::string::npos ? "" : map.substr(at, map.find("</Territory>", at) - at);
}

std::string atSite()
{
    return field("TerritoryId", SHARED_SITE);
}

// For stack 7 the body is TerritoryId 45, UnitId 7 and a uint32 of 1, in that order.
std::string oneOf(uint32_t stack)
{
    return atSite() + field("UnitId", stack) + field("uint32", 1);
}

void moveOnTheSharedSite(ProbeClient& axis)
{
    accepted(axis, Id::END_ACTION, "");
    accepted(axis, Id::END_ACTION, "");
    const std::string front = territoryIn(axis.ask(Id::GET_GAME_MAP).response.value_or(""), SHARED_FRONT);
    auto armour = found(front, std::regex("<Unit><UnitId>([0-9]+)</UnitId><UnitType>2</UnitType>"));
    // Without the unit's id no move can be begun, so the remaining steps are skipped. The failure
    // isn't fatal, and attackTheSharedSite still goes on to its own requests.
    if (!armour) {
        ADD_FAILURE() << "no German armour at " << SHARED_FRONT;
        return;
    }
    Exchange begun;
    accepted(axis, Id::BEGIN_MOVE, field("UnitId", number((*armour)[1])), &begun);
    const std::string response = begun.response.value_or("");
    auto move = found(response, std::regex("<UnitMoveId>[0-9]+</UnitMoveId>"));
    if (!move) {
        ADD_FAILURE() << "no move";
        return;
    }
    // Kept with its tags, so it can open the body of each request about this move.
    const std::string id = move->str();
    accepted(axis, Id::CHANGE_MOVE_SIZE, id + "<int32>5</int32>");
    accepted(axis, Id::MOVE_TO_TERRITORY, id + atSite());
    accepted(axis, Id::END_MOVE, id);
    accepted(axis, Id::END_ACTION, "");
}

std::vector<std::string> attackTheSharedSite(ProbeClient& axis)
{
    moveOnTheSharedSite(axis);
    accepted(axis, Id::BEGIN_BATTLE, atSite());
    Exchange fired;
    accepted(axis, Id::FIRE_ATTACKER, atSite(), &fired);
    // Only the views that came with the fire; those of the earlier steps are dropped.
    return fired.views;
}

} // namespace test

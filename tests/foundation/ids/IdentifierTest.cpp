/*
 * Holds a family of small numeric identifier types to one contract: each is written to XML as an
 * element with its own name around a decimal number, and reads back only from such an element. The
 * types share no common class that the loops could use, so a template wraps each one in functions
 * of plain numbers and strings, and the tests walk a table of these wrappers. Further tests fix
 * the number behind each listed constant, the ordering and copying of values, and the name carried
 * by the bad_id exception.
 */
#include "tests/foundation/xml/XmlTestSupport.h"
#include "foundation/ids/ActionId.h"
#include "foundation/ids/BattlePhase.h"
#include "foundation/ids/CombatMoveTarget.h"
#include "foundation/ids/CombatTarget.h"
#include "foundation/ids/NationId.h"
#include "foundation/ids/NonCombatMoveTarget.h"
#include "foundation/ids/ReasonId.h"
#include "foundation/ids/TeamId.h"
#include "foundation/ids/TechnologyId.h"
#include "foundation/ids/TerritoryId.h"
#include "foundation/ids/TerritoryType.h"
#include "foundation/ids/UnitId.h"
#include "foundation/ids/UnitMoveId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/ids/VerdictId.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/ids/bad_id.h"
#include "foundation/xml/xml_read_error.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <type_traits>

namespace {

// What the table needs of one identifier type, without its type.
struct Kind {
    // The XML element name expected for the type, which must also equal its NAME constant.
    std::string element;
    // Gives the whole formatted document for one number, so that the comparison also covers the
    // declaration and the Zel root.
    std::function<std::string(uint32_t)> written;
    // Lets exceptions from the parser or the reader through to the caller, which the refusal test
    // relies on.
    std::function<uint32_t(const std::string&)> readFrom;
    std::function<const char*()> badIdName;
    // Worked out once, when the table is built: a default-made identifier holds 0, equals Id(0)
    // and differs from Id(1).
    bool defaultIsZero;
};

// Turns one identifier type into a Kind. The lambdas capture nothing; the type itself is built
// into each of them, so they can sit side by side in one array although every Id is a different
// type.
template <typename Id>
Kind kind(const char* element)
{
    static_assert(std::is_base_of_v<XmlReadable, Id> && std::is_base_of_v<XmlWritable, Id>);
    // Holds as long as the constructor from a number is explicit. Without that, a plain 4 could be
    // passed where a NationId or a TeamId is meant, and the compiler would not object.
    static_assert(!std::is_convertible_v<uint32_t, Id>, "a bare number is no identifier");
    return {
        element,
        [](uint32_t value) {
            XmlWriter writer("Zel");
            writer.write(Id(value));
            return bytesOf(*XmlFormatter::format(*writer.getRoot()));
        },
        [](const std::string& document) {
            const auto root = parseText(document);
            XmlReader reader(*root);
            // The reader starts outside the root, so the root has to be entered before its child
            // can be read.
            reader.enter("Zel");
            Id id;
            reader.read(id);
            // The read must move past the element; if it stayed there, the next read would meet
            // the same one again.
            EXPECT_FALSE(reader.hasNext());
            return id.value();
        },
        [] { return bad_id(Id::NAME).name(); },
        Id().value() == 0 && Id() == Id(0) && Id() != Id(1),
    };
}

// A new identifier type needs one row here to be covered by both the round trip and the refusal
// test.
const Kind KINDS[] = {
    kind<ReasonId>("ReasonId"),
    kind<ActionId>("ActionId"),
    kind<NationId>("NationId"),
    kind<TerritoryId>("TerritoryId"),
    kind<TerritoryType>("TerritoryType"),
    kind<UnitId>("UnitId"),
    kind<UnitType>("UnitType"),
    kind<UnitMoveId>("UnitMoveId"),
    kind<TeamId>("TeamId"),
    kind<VerdictId>("VerdictId"),
    kind<BattlePhase>("BattlePhase"),
    kind<NonCombatMoveTarget>("NonCombatMoveTarget"),
    kind<CombatTarget>("CombatTarget"),
    kind<CombatMoveTarget>("CombatMoveTarget"),
    kind<TechnologyId>("TechnologyId"),
};

// Joins the text in unescaped, which suits the digits and short words used here but not text with
// markup characters.
std::string element(const std::string& name, const std::string& text)
{
    return "<" + name + ">" + text + "</" + name + ">";
}

} // namespace

TEST(IdentifierTest, EachTypeIsWrittenAndReadAsItsOwnElement)
{
    for (const Kind& k : KINDS) {
        SCOPED_TRACE(k.element);
        EXPECT_TRUE(k.defaultIsZero);
        // Compares characters, not pointers, so the two names may live in different places.
        EXPECT_STREQ(k.badIdName(), k.element.c_str());
        // Runs from 0 to the largest 32-bit value. The types keep any number, not just those with
        // a constant: TeamId takes 41 although its constants checked below are 1 and 2.
        for (uint32_t value : {0u, 1u, 41u, 999u, 4294967295u}) {
            // For TeamId and 41 this is the declaration followed by
            // <Zel><TeamId>41</TeamId></Zel>. The same text serves both directions, so writing and
            // reading cannot drift apart together unnoticed.
            const std::string document = DECLARATION + "<Zel>" + element(k.element, std::to_string(value)) + "</Zel>";
            EXPECT_EQ(k.written(value), document);
            EXPECT_EQ(k.readFrom(document), value);
        }
    }
}

TEST(IdentifierTest, EachTypeRefusesAnotherTypesElementOrABadNumber)
{
    for (const Kind& k : KINDS) {
        SCOPED_TRACE(k.element);
        // The foreign element must differ from the type's own, so TeamId, the usual choice, is
        // swapped for NationId when TeamId itself is under test.
        const std::string other = k.element == "TeamId" ? "NationId" : "TeamId";
        EXPECT_THROW(k.readFrom("<Zel>" + element(other, "1") + "</Zel>"), xml_read_error);
        // One letter too many, as in TeamIds, must fail too: the whole name has to match, not only
        // its beginning.
        EXPECT_THROW(k.readFrom("<Zel>" + element(k.element + "s", "1") + "</Zel>"), xml_read_error);
        EXPECT_THROW(k.readFrom("<Zel></Zel>"), xml_read_error);
        // Here the element is right and only its text is wrong, so the error is the number
        // conversion's and not xml_read_error; a caller that catches one does not catch the other.
        // 4294967296 is one above the largest 32-bit value. The -1 matters because a bare
        // lexical_cast to an unsigned type would accept it and wrap it round to 4294967295.
        for (const char* text : {"", " 1", "-1", "4294967296", "one"})
            EXPECT_THROW(k.readFrom("<Zel>" + element(k.element, text) + "</Zel>"), boost::bad_lexical_cast) << text;
    }
}

TEST(IdentifierTest, AFailedReadLeavesTheReaderAndTheValue)
{
    const auto root = parseText("<Zel><TeamId>2</TeamId></Zel>");
    XmlReader reader(*root);
    reader.enter("Zel");
    // Starts from a value other than the default 0, so that a failed read that reset it would
    // show.
    NationId nation(4);
    EXPECT_THROW(reader.read(nation), xml_read_error);
    EXPECT_EQ(nation, NationId::UNITED_KINGDOM);
    TeamId team;
    // Uses the same reader after the failure. The refused read must not have consumed the TeamId
    // element, so a caller can try one type and then another at the same place.
    reader.read(team);
    EXPECT_EQ(team, TeamId::TEAM_2);
}

TEST(IdentifierTest, ConstantsHaveTheirNumbers)
{
    struct Case {
        const char* what;
        uint32_t value;
        uint32_t expected;
    };
    // The expected numbers are spelled out rather than taken from the constants, because they are
    // what goes into the XML: renumbering a constant would change the meaning of documents already
    // written. Numbers repeat between types, as 1 is both NationId::GERMANY and TeamId::TEAM_1;
    // the element name tells them apart. The territories are sampled, with 999 for NONE lying well
    // above T130.
    const Case cases[] = {
        {"ReasonId::UNSPECIFIED", ReasonId::UNSPECIFIED.value(), 1},
        {"ReasonId::TOO_FEW_CASUALTIES", ReasonId::TOO_FEW_CASUALTIES.value(), 5},
        {"ReasonId::TOO_MANY_CASUALTIES", ReasonId::TOO_MANY_CASUALTIES.value(), 6},
        {"ReasonId::FILE_NOT_FOUND", ReasonId::FILE_NOT_FOUND.value(), 7},
        {"ReasonId::FILE_EXISTS", ReasonId::FILE_EXISTS.value(), 8},
        {"ReasonId::BATTLE_IN_PROGRESS", ReasonId::BATTLE_IN_PROGRESS.value(), 9},
        {"ActionId::RESERVED", ActionId::RESERVED.value(), 1},
        {"ActionId::RESEARCH", ActionId::RESEARCH.value(), 2},
        {"ActionId::PURCHASE", ActionId::PURCHASE.value(), 3},
        {"ActionId::COMBAT_MOVEMENT", ActionId::COMBAT_MOVEMENT.value(), 4},
        {"ActionId::RESOLVE_COMBAT", ActionId::RESOLVE_COMBAT.value(), 5},
        {"ActionId::NON_COMBAT_MOVEMENT", ActionId::NON_COMBAT_MOVEMENT.value(), 6},
        {"ActionId::PLACE_UNITS", ActionId::PLACE_UNITS.value(), 7},
        {"ActionId::COLLECT_INCOME", ActionId::COLLECT_INCOME.value(), 8},
        {"NationId::GERMANY", NationId::GERMANY.value(), 1},
        {"NationId::JAPAN", NationId::JAPAN.value(), 2},
        {"NationId::NEUTRAL", NationId::NEUTRAL.value(), 3},
        {"NationId::UNITED_KINGDOM", NationId::UNITED_KINGDOM.value(), 4},
        {"NationId::UNITED_STATES", NationId::UNITED_STATES.value(), 5},
        {"NationId::SOVIET_UNION", NationId::SOVIET_UNION.value(), 6},
        {"TerritoryId::T1", TerritoryId::T1.value(), 1},
        {"TerritoryId::T41", TerritoryId::T41.value(), 41},
        {"TerritoryId::T99", TerritoryId::T99.value(), 99},
        {"TerritoryId::T130", TerritoryId::T130.value(), 130},
        {"TerritoryId::NONE", TerritoryId::NONE.value(), 999},
        {"TerritoryType::LAND", TerritoryType::LAND.value(), 1},
        {"TerritoryType::SEA", TerritoryType::SEA.value(), 2},
        {"UnitId::RESERVED", UnitId::RESERVED.value(), 1},
        {"UnitType::INFANTRY", UnitType::INFANTRY.value(), 1},
        {"UnitType::ARMOR", UnitType::ARMOR.value(), 2},
        {"UnitType::COMPLEX", UnitType::COMPLEX.value(), 3},
        {"UnitType::NEW_COMPLEX", UnitType::NEW_COMPLEX.value(), 4},
        {"UnitType::AA_GUN", UnitType::AA_GUN.value(), 5},
        {"UnitType::FIGHTER", UnitType::FIGHTER.value(), 6},
        {"UnitType::BOMBER", UnitType::BOMBER.value(), 7},
        {"UnitType::BATTLESHIP", UnitType::BATTLESHIP.value(), 8},
        {"UnitType::SUBMARINE", UnitType::SUBMARINE.value(), 9},
        {"UnitType::TRANSPORT", UnitType::TRANSPORT.value(), 10},
        {"UnitType::CARRIER", UnitType::CARRIER.value(), 11},
        {"TeamId::TEAM_1", TeamId::TEAM_1.value(), 1},
        {"TeamId::TEAM_2", TeamId::TEAM_2.value(), 2},
        {"VerdictId::MILITARY_VICTORY", VerdictId::MILITARY_VICTORY.value(), 1},
        {"VerdictId::ECONOMIC_VICTORY", VerdictId::ECONOMIC_VICTORY.value(), 2},
        {"VerdictId::SURRENDER_VICTORY", VerdictId::SURRENDER_VICTORY.value(), 3},
        {"BattlePhase::NOT_BEGUN", BattlePhase::NOT_BEGUN.value(), 1},
        {"BattlePhase::ATTACKER_SUBMARINES_FIRE", BattlePhase::ATTACKER_SUBMARINES_FIRE.value(), 2},
        {"BattlePhase::RESERVED", BattlePhase::RESERVED.value(), 3},
        {"BattlePhase::REMOVE_SUBMARINE_CASUALTIES", BattlePhase::REMOVE_SUBMARINE_CASUALTIES.value(), 4},
        {"BattlePhase::ANTIAIRCRAFT_FIRE", BattlePhase::ANTIAIRCRAFT_FIRE.value(), 5},
        {"BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES", BattlePhase::REMOVE_ANTIAIRCRAFT_CASUALTIES.value(), 6},
        {"BattlePhase::ATTACKER_FIRES", BattlePhase::ATTACKER_FIRES.value(), 7},
        {"BattlePhase::REMOVE_CASUALTIES", BattlePhase::REMOVE_CASUALTIES.value(), 8},
        {"BattlePhase::DEFENDER_FIRES", BattlePhase::DEFENDER_FIRES.value(), 9},
        {"BattlePhase::REMOVE_ONE_SIDED_CASUALTIES", BattlePhase::REMOVE_ONE_SIDED_CASUALTIES.value(), 10},
        {"BattlePhase::REMOVE_WITHDRAWALS", BattlePhase::REMOVE_WITHDRAWALS.value(), 11},
        {"BattlePhase::ATTACKER_SUBMARINES_WITHDRAW", BattlePhase::ATTACKER_SUBMARINES_WITHDRAW.value(), 12},
        {"BattlePhase::DEFENDER_SUBMARINES_WITHDRAW", BattlePhase::DEFENDER_SUBMARINES_WITHDRAW.value(), 13},
        {"BattlePhase::STOP", BattlePhase::STOP.value(), 14},
        {"NonCombatMoveTarget::TERRITORY", NonCombatMoveTarget::TERRITORY.value(), 1},
        {"NonCombatMoveTarget::UNIT", NonCombatMoveTarget::UNIT.value(), 2},
        {"NonCombatMoveTarget::MOVE", NonCombatMoveTarget::MOVE.value(), 3},
        {"CombatTarget::NONE", CombatTarget::NONE.value(), 1},
        {"CombatTarget::TERRITORY", CombatTarget::TERRITORY.value(), 2},
        {"CombatTarget::INDUSTRY", CombatTarget::INDUSTRY.value(), 3},
        {"CombatMoveTarget::TERRITORY", CombatMoveTarget::TERRITORY.value(), 1},
        {"CombatMoveTarget::UNIT", CombatMoveTarget::UNIT.value(), 2},
        {"CombatMoveTarget::MOVE", CombatMoveTarget::MOVE.value(), 3},
        {"TechnologyId::JET_POWER", TechnologyId::JET_POWER.value(), 1},
        {"TechnologyId::ROCKETS", TechnologyId::ROCKETS.value(), 2},
        {"TechnologyId::SUPER_SUBMARINES", TechnologyId::SUPER_SUBMARINES.value(), 3},
        {"TechnologyId::LONG_RANGE_AIRCRAFT", TechnologyId::LONG_RANGE_AIRCRAFT.value(), 4},
        {"TechnologyId::INDUSTRIAL_TECHNOLOGY", TechnologyId::INDUSTRIAL_TECHNOLOGY.value(), 5},
        {"TechnologyId::HEAVY_BOMBERS", TechnologyId::HEAVY_BOMBERS.value(), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value, c.expected);
    }
}

TEST(IdentifierTest, TerritoryConstantsFollowTheirNumbers)
{
    EXPECT_EQ(TerritoryId(41), TerritoryId::T41);
    std::map<TerritoryId, int> seen;
    // Put in out of order as 130, 2, 1 and 999, so that the first and last keys show the map's
    // sorting and not the order of insertion.
    for (const TerritoryId* id : {&TerritoryId::T130, &TerritoryId::T2, &TerritoryId::T1, &TerritoryId::NONE})
        seen[*id] = static_cast<int>(id->value());
    EXPECT_EQ(seen.begin()->first, TerritoryId::T1) << "identifiers order by value as map keys";
    EXPECT_EQ(seen.rbegin()->first, TerritoryId::NONE);
}

TEST(IdentifierTest, ConstantsAreValuesThatCopiesCannotChange)
{
    NationId copy = NationId::GERMANY;
    EXPECT_EQ(copy, NationId::GERMANY);
    // Assigning to the copy must replace only its own number; the constant is still 1 afterwards.
    copy = NationId::JAPAN;
    EXPECT_NE(copy, NationId::GERMANY);
    EXPECT_EQ(NationId::GERMANY.value(), 1u);
    // A default-made identifier holds 0, which is none of the nations listed above, so it cannot
    // be mistaken for GERMANY.
    EXPECT_NE(NationId(), NationId::GERMANY);
    // Order follows the numbers, here 1 before 6, and not the names.
    EXPECT_LT(NationId::GERMANY, NationId::SOVIET_UNION);
}

TEST(IdentifierTest, BadIdCarriesItsName)
{
    // Checked before the comparison below: even without a name the pointer is not null, so a
    // handler can print it unchecked.
    EXPECT_NE(bad_id().name(), nullptr);
    EXPECT_STREQ(bad_id().name(), "");
    try {
        throw bad_id(NationId::NAME);
    } catch (const bad_id& error) {
        EXPECT_STREQ(error.name(), "NationId");
    }
    // The constructor takes any text as the name; this one belongs to no row of KINDS.
    EXPECT_STREQ(bad_id("GameMasterResponseId").name(), "GameMasterResponseId");
}

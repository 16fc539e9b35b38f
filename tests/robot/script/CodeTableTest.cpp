/*
 * Checks the tables that turn script codes into game numbers and back, including the lookups that
 * must fail. Two tests run hand-picked cases, held as lambdas so that tables with different id
 * types can share one loop. The other three pass full lists, written out here as literals, to
 * expectExactly, which checks both directions and then the numbers that must have no code.
 */
#include "robot/script/NationNameTable.h"
#include "robot/script/TerritoryNameTable.h"
#include "robot/script/TerritoryTypeNameTable.h"
#include "robot/script/UnitTypeNameTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using robot::NationNameTable;
using robot::TerritoryNameTable;
using robot::TerritoryTypeNameTable;
using robot::UnitTypeNameTable;

// A lookup from a code to a number, or to the message of its std::invalid_argument.
struct CodeCase {
    // Only labels the trace of a failing case.
    const char* what;
    // Held as a function so that it runs inside the loop, where an exception can be caught, and
    // not while the list of cases is being built.
    std::function<uint32_t()> lookup;
    // Empty when the lookup must throw; this choice decides which branch of the loop runs.
    std::optional<uint32_t> value;
    // Read only when value is empty, so it is null in the cases that succeed.
    const char* message;
};

TEST(CodeTableTest, CodesFindTheirValuesInAnyCase)
{
    // Case is ignored, but nothing else is: "DE " with its blank is not trimmed to "DE", and a
    // code from one table means nothing to another.
    const CodeCase cases[] = {
        {"nation", [] { return NationNameTable::instance().toId("DE").value(); }, 1, nullptr},
        {"nation lower case", [] { return NationNameTable::instance().toId("de").value(); }, 1, nullptr},
        {"nation mixed case", [] { return NationNameTable::instance().toId("De").value(); }, 1, nullptr},
        {"neutral", [] { return NationNameTable::instance().toId("neutral").value(); }, 3, nullptr},
        {"soviet union", [] { return NationNameTable::instance().toId("SU").value(); }, 6, nullptr},
        {"united kingdom", [] { return NationNameTable::instance().toId("uk").value(); }, 4, nullptr},
        {"unit type", [] { return UnitTypeNameTable::instance().toId("inf").value(); }, 1, nullptr},
        {"carrier", [] { return UnitTypeNameTable::instance().toId("AC").value(); }, 11, nullptr},
        {"new complex", [] { return UnitTypeNameTable::instance().toId("Nic").value(); }, 4, nullptr},
        {"territory", [] { return TerritoryNameTable::instance().toId("gbr").value(); }, 48, nullptr},
        {"first territory", [] { return TerritoryNameTable::instance().toId("AFG").value(); }, 1, nullptr},
        {"last territory", [] { return TerritoryNameTable::instance().toId("YAK").value(); }, 130, nullptr},
        {"after the gap", [] { return TerritoryNameTable::instance().toId("GLP").value(); }, 52, nullptr},
        {"unknown code", [] { return NationNameTable::instance().toId("XX").value(); }, std::nullopt, "XX"},
        {"unknown code as given", [] { return NationNameTable::instance().toId("Xx").value(); }, std::nullopt, "Xx"},
        {"trailing blank", [] { return NationNameTable::instance().toId("DE ").value(); }, std::nullopt, "DE "},
        {"empty code", [] { return UnitTypeNameTable::instance().toId("").value(); }, std::nullopt, ""},
        {"nation code for a unit", [] { return UnitTypeNameTable::instance().toId("DE").value(); }, std::nullopt, "DE"},
        {"territory code unknown", [] { return TerritoryNameTable::instance().toId("ZZZ").value(); }, std::nullopt, "ZZZ"},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.value) {
            EXPECT_EQ(c.lookup(), *c.value);
            continue;
        }
        // Only std::invalid_argument is caught. An exception of another type leaves the loop and
        // fails the test.
        try {
            c.lookup();
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            // The message is the code as it was passed in: "Xx" stays "Xx" although the search
            // ignores case, so a script writer sees his own spelling.
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// A lookup from a number to a code, or to the message of its std::invalid_argument.
struct NameCase {
    const char* what;
    std::function<std::string()> lookup;
    // Null when the lookup must throw, and then message is compared instead.
    const char* code;
    // The name of the id type without the number, so unit types 0 and 12 expect the same text.
    const char* message;
};

TEST(CodeTableTest, ValuesFindTheirCodes)
{
    // The gap cases show that a hole does not shift what follows: 50 is GIB, 51 throws, and 52 is
    // GLP.
    const NameCase cases[] = {
        {"nation", [] { return NationNameTable::instance().toName(NationId{2}); }, "JP", nullptr},
        {"neutral", [] { return NationNameTable::instance().toName(NationId{3}); }, "NEUTRAL", nullptr},
        {"no nation", [] { return NationNameTable::instance().toName(NationId{7}); }, nullptr, "NationId"},
        {"complex", [] { return UnitTypeNameTable::instance().toName(UnitType{3}); }, "IC", nullptr},
        {"new complex", [] { return UnitTypeNameTable::instance().toName(UnitType{4}); }, "NIC", nullptr},
        {"bomber", [] { return UnitTypeNameTable::instance().toName(UnitType{7}); }, "BMB", nullptr},
        {"unit type 0", [] { return UnitTypeNameTable::instance().toName(UnitType{0}); }, nullptr, "UnitType"},
        {"unit type 12", [] { return UnitTypeNameTable::instance().toName(UnitType{12}); }, nullptr, "UnitType"},
        {"before the gap", [] { return TerritoryNameTable::instance().toName(TerritoryId{50}); }, "GIB", nullptr},
        {"after the gap", [] { return TerritoryNameTable::instance().toName(TerritoryId{52}); }, "GLP", nullptr},
        {"zone 5", [] { return TerritoryNameTable::instance().toName(TerritoryId{5}); }, nullptr, "TerritoryId"},
        {"zone 51", [] { return TerritoryNameTable::instance().toName(TerritoryId{51}); }, nullptr, "TerritoryId"},
        {"no territory", [] { return TerritoryNameTable::instance().toName(TerritoryId{999}); }, nullptr, "TerritoryId"},
        {"land", [] { return TerritoryTypeNameTable::instance().toName(TerritoryType{1}); }, "LAND", nullptr},
        {"sea", [] { return TerritoryTypeNameTable::instance().toName(TerritoryType{2}); }, "SEA", nullptr},
        {"no territory type", [] { return TerritoryTypeNameTable::instance().toName(TerritoryType{3}); }, nullptr, "TerritoryType"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.code) {
            // The lookup returns a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(c.lookup(), c.code);
            continue;
        }
        try {
            c.lookup();
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The tables of the game, written out here apart from the code: each code names its value and
// each value its code, and no other value has a code.
struct CodeRow {
    uint32_t value;
    // Written in upper case, because toName has to return exactly this text.
    const char* code;
};

// The order of the rows does not matter, since expectExactly collects the values in a set.
// Together they cover 1 to 6.
const CodeRow NATIONS[] = {{1, "DE"}, {2, "JP"}, {4, "UK"}, {5, "US"}, {6, "SU"}, {3, "NEUTRAL"}};

// The values cover 1 to 11 without a gap, though not in order.
const CodeRow UNIT_TYPES[] = {
    {1, "INF"}, {2, "ARM"}, {6, "FTR"}, {7, "BMB"}, {5, "AA"}, {8, "BB"},
    {11, "AC"}, {10, "TRN"}, {9, "SUB"}, {3, "IC"}, {4, "NIC"},
};

// These are 128 rows: the numbers 1 to 130 without 5 and 51. The standard map test expects the
// same number of territories and looks up a code for each, so the two have to change together.
const CodeRow TERRITORIES[] = {
    {1, "AFG"}, {2, "ALA"}, {3, "ALG"}, {4, "ANG"}, {6, "ARG"}, {7, "ASC"}, {8, "AUS"}, {9, "AZO"},
    {10, "BAL"}, {11, "BAR"}, {12, "BEN"}, {13, "BER"}, {14, "BLA"}, {15, "BOL"}, {16, "BOR"}, {17, "BRA"},
    {18, "BUR"}, {19, "CAN"}, {20, "CAR"}, {21, "CAS"}, {22, "CAU"}, {23, "CEL"}, {24, "CGH"}, {25, "CHI"},
    {26, "CMD"}, {27, "CNG"}, {28, "COL"}, {29, "COR"}, {30, "CRI"}, {31, "CUB"}, {32, "EAF"}, {33, "ECA"},
    {34, "ECH"}, {35, "ECO"}, {36, "EEU"}, {37, "EGY"}, {38, "EIO"}, {39, "EMD"}, {40, "EPO"}, {41, "EUS"},
    {42, "EVE"}, {43, "FAR"}, {44, "FDN"}, {45, "FEQ"}, {46, "FIN"}, {47, "GAB"}, {48, "GBR"}, {49, "GER"},
    {50, "GIB"}, {52, "GLP"}, {53, "GOA"}, {54, "GOC"}, {55, "GOM"}, {56, "GSJ"}, {57, "HAW"}, {58, "IND"},
    {59, "IRE"}, {60, "JAV"}, {61, "JFI"}, {62, "JPN"}, {63, "KAZ"}, {64, "KEN"}, {65, "KWA"}, {66, "LAB"},
    {67, "LEN"}, {68, "LIB"}, {69, "MAD"}, {70, "MAN"}, {71, "MCH"}, {72, "MEL"}, {73, "MEX"}, {74, "MIC"},
    {75, "MID"}, {76, "MNG"}, {77, "MOS"}, {78, "MOZ"}, {79, "NAO"}, {80, "NGU"}, {81, "NOR"}, {82, "NOV"},
    {83, "NPO"}, {84, "NZE"}, {85, "OKI"}, {86, "PAN"}, {87, "PEI"}, {88, "PER"}, {89, "PHI"}, {90, "POL"},
    {91, "RDJ"}, {92, "RED"}, {93, "RIO"}, {94, "RYU"}, {95, "SAF"}, {96, "SAO"}, {97, "SAR"}, {98, "SCH"},
    {99, "SCO"}, {100, "SEI"}, {101, "SEU"}, {102, "SIN"}, {103, "SJA"}, {104, "SOK"}, {105, "SOL"}, {106, "SOS"},
    {107, "SPA"}, {108, "SPO"}, {109, "SUL"}, {110, "SUM"}, {111, "SWE"}, {112, "SWI"}, {113, "SWZ"}, {114, "SYR"},
    {115, "TAS"}, {116, "TDC"}, {117, "TIM"}, {118, "TOC"}, {119, "TUR"}, {120, "UKR"}, {121, "WAF"}, {122, "WAK"},
    {123, "WCA"}, {124, "WCO"}, {125, "WEU"}, {126, "WIO"}, {127, "WMD"}, {128, "WPO"}, {129, "WUS"}, {130, "YAK"},
};

// The array is taken by reference so that its length N is deduced and no count has to be kept up.
// Id occurs in no parameter, so callers must name it, and Table before it. The last argument is
// the highest number scanned for stray codes, and should lie above the largest value in the rows.
template <typename Table, typename Id, size_t N>
void expectExactly(const Table& table, const CodeRow (&rows)[N], uint32_t beyond)
{
    std::set<uint32_t> coded;
    for (const CodeRow& row : rows) {
        SCOPED_TRACE(row.code);
        // Checked both ways, because toId alone would accept two codes for one number, while
        // toName can give back only one of them.
        EXPECT_EQ(table.toId(row.code), Id{row.value});
        EXPECT_EQ(table.toName(Id{row.value}), row.code);
        coded.insert(row.value);
    }
    // Whatever the rows did not name must throw. For the territories with a limit of 132 that
    // leaves 0, 5, 51, 131 and 132.
    for (uint32_t value = 0; value <= beyond; ++value) {
        if (coded.count(value) == 0) {
            EXPECT_THROW(table.toName(Id{value}), std::invalid_argument) << value;
        }
    }
    // One number far past the scanned range, to show that the lookup also rejects values well
    // beyond the end of the table.
    EXPECT_THROW(table.toName(Id{999}), std::invalid_argument);
}

TEST(CodeTableTest, NationCodesAreTheGames)
{
    // With a limit of 8, the numbers that must throw are 0, 7 and 8.
    expectExactly<NationNameTable, NationId>(NationNameTable::instance(), NATIONS, 8);
}

TEST(CodeTableTest, UnitTypeCodesAreTheGames)
{
    // With a limit of 13, the numbers that must throw are 0, 12 and 13.
    expectExactly<UnitTypeNameTable, UnitType>(UnitTypeNameTable::instance(), UNIT_TYPES, 13);
}

TEST(CodeTableTest, TerritoryCodesAreTheGames)
{
    expectExactly<TerritoryNameTable, TerritoryId>(TerritoryNameTable::instance(), TERRITORIES, 132);
}

} // namespace

#include "robot/script/NationNameTable.h"
#include "robot/script/TerritoryNameTable.h"
#include "robot/script/TerritoryTypeNameTable.h"
#include "robot/script/UnitTypeNameTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using robot::NationNameTable;
using robot::TerritoryNameTable;
using robot::TerritoryTypeNameTable;
using robot::UnitTypeNameTable;

// A lookup from a code to a number, or to the message of its std::invalid_argument.
struct CodeCase {
    const char* what;
    std::function<uint32_t()> lookup;
    std::optional<uint32_t> value;
    const char* message;
};

TEST(CodeTableTest, CodesFindTheirValuesInAnyCase)
{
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
        try {
            c.lookup();
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// A lookup from a number to a code, or to the message of its std::invalid_argument.
struct NameCase {
    const char* what;
    std::function<std::string()> lookup;
    const char* code;
    const char* message;
};

TEST(CodeTableTest, ValuesFindTheirCodes)
{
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

// Every territory code leads back to itself, and the codes in their order name rising numbers.
TEST(CodeTableTest, TerritoryCodesRiseWithTheirNumbers)
{
    const TerritoryNameTable& table = TerritoryNameTable::instance();
    std::string previous;
    for (uint32_t id = 1; id <= 130; ++id) {
        if (id == 5 || id == 51)
            continue;
        SCOPED_TRACE(id);
        const std::string& code = table.toName(TerritoryId{id});
        EXPECT_EQ(table.toId(code), TerritoryId{id});
        EXPECT_LT(previous, code);
        previous = code;
    }
}

} // namespace

/*
 * Checks how CatalogFile turns catalog text into numbered messages and which files its open call
 * accepts. The first test parses one literal that mixes good and bad lines and looks ids up
 * through textOf, so a bad line must neither yield a text nor disturb its neighbours. The second
 * test writes real files below a temporary directory, points ZEL_CATALOG_DIR at it and tries pairs
 * of language and file name.
 */
#include "platform/CatalogFile.h"
#include "tests/TemporaryDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using platform::CatalogFile;

namespace {

// Keeps a missing id apart from an empty text: id 2 has nothing after its tab and must give "",
// while id 3 has a space instead of the tab and must give nullopt.
std::optional<std::string> textOf(const CatalogFile& catalog, uint32_t id)
{
    const std::string* text = catalog.find(id);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

} // namespace

TEST(CatalogFileTest, GoodLinesCountAndBadLinesAreSkipped)
{
    // The literal is split after \xf6 because a hex escape swallows every hex digit behind it, and
    // the two f's of the next word would join it.
    const CatalogFile catalog(
        "# German texts\n"
        "\n"
        "1\tWillkommen!\n"
        "30\tDatei %s kann nicht ge\xf6" "ffnet werden\r\n"
        "132\tArgentinien\\nChile\n"
        "133\tTab\\there, backslash \\\\, literal\ttab\n"
        "2\t\n"
        "1\tsecond text for 1\n"
        "3 Leerzeichen statt Tab\n"
        "x4\tkeine Zahl\n"
        "-5\tnegativ\n"
        "\t6 ohne Zahl\n"
        "65536\tzu gross\n"
        "99999999999999999999\tviel zu gross\n"
        "7\tunknown \\q escape\n"
        "8\ttrailing backslash \\\n"
        "9\tcontrol \x01 byte\n"
        "65535\tlargest id\n"
        "10\tlast line without line feed");
    struct Case {
        uint32_t id;
        std::optional<std::string> text;
    };
    // The first line for an id wins, so id 1 keeps its greeting. The largest id taken is 65535;
    // 65536 is dropped rather than wrapped to 0, which the lookup of id 0 shows.
    const Case cases[] = {
        {0, std::nullopt},
        {1, "Willkommen!"},
        {30, "Datei %s kann nicht ge\xf6" "ffnet werden"},
        {132, "Argentinien\nChile"},
        {133, "Tab\there, backslash \\, literal\ttab"},
        {2, ""},
        {3, std::nullopt},
        {4, std::nullopt},
        {5, std::nullopt},
        {6, std::nullopt},
        {65536, std::nullopt},
        {7, std::nullopt},
        {8, std::nullopt},
        {9, std::nullopt},
        {65535, "largest id"},
        {10, "last line without line feed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(textOf(catalog, c.id), c.text);
    }
}

class CatalogDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("ZEL_CATALOG_DIR", m_directory.path().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("ZEL_CATALOG_DIR"); }

    void write(const std::string& relative, const std::string& text)
    {
        const auto path = std::filesystem::path(m_directory.path()) / relative;
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream is destroyed at the end of the statement, so the file is written and
        // closed before a test opens it.
        std::ofstream(path, std::ios::binary) << text;
    }

    TemporaryDirectory m_directory;
};

TEST_F(CatalogDirectoryTest, OpensOnlyPlainNamesInsideTheDirectory)
{
    write("deutsch/Zel.catalog", "1\tWillkommen!\n");
    // Lies where the languages "", "." and "deutsch/.." would lead, so those cases find a real
    // file if the names are not checked.
    write("Zel.catalog", "1\toutside the language folders\n");
    // One byte above the limit.
    write("big/Zel.catalog", std::string(CatalogFile::MAX_SIZE + 1, '#'));
    // A directory under the file's name: the path exists but is no regular file.
    std::filesystem::create_directories(m_directory.path() + "/folder/Zel.catalog");
    struct Case {
        const char* language;
        const char* name;
        bool opens;
    };
    const Case cases[] = {
        {"deutsch", "Zel.catalog", true},
        {"deutsch", "Other.catalog", false},
        {"francais", "Zel.catalog", false},
        {"", "Zel.catalog", false},
        {".", "Zel.catalog", false},
        {"..", "Zel.catalog", false},
        {"deutsch/..", "Zel.catalog", false},
        {"../deutsch", "Zel.catalog", false},
        {"deutsch", "../deutsch/Zel.catalog", false},
        {"big", "Zel.catalog", false},
        {"folder", "Zel.catalog", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.name);
        const auto catalog = CatalogFile::open(c.language, c.name);
        ASSERT_EQ(catalog.has_value(), c.opens);
        if (catalog) {
            EXPECT_EQ(textOf(*catalog, 1), "Willkommen!");
        }
    }
}

/*
 * Checks how Catalog finds its texts: first in an opened catalog file, then in the built-in table.
 * The fixture points ZEL_CATALOG_DIR at a temporary folder and writes a partly translated
 * "deutsch" catalog there, so a test sees which source answered by the language of the text.
 * Handles share one instance with its cache and locale while at least one exists; tests that need
 * a clean state therefore let all handles go first. The last test feeds texts from both sources
 * through format().
 */
#include "foundation/texts/Catalog.h"
#include "tests/TemporaryDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

const char* const CATALOG = "Zel.catalog";

// A private catalog folder with a German catalog that translates some texts.
class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_catalogs = m_directory.path() + "/Catalogs";
        ::setenv("ZEL_CATALOG_DIR", m_catalogs.c_str(), 1);
        // Each line is a number, a tab and a text. The backslash and n in 132 reach the file as
        // two characters and become a line break on reading. The line without a tab is skipped, so
        // text 2 stays "Ok". The literal is split after \xf6 because the following f's would
        // otherwise be taken as more hex digits.
        write("deutsch", "1\tWillkommen!\n"
                         "30\tDatei %s kann nicht ge\xf6" "ffnet werden\n"
                         "132\tArgentinien\\nChile\n"
                         "300\t%s hat %s entwickelt:\n"
                         "301\tZel %u.%u %q\n"
                         "400\tbeyond the built-in table\n"
                         "2 without a tab\n");
    }
    void TearDown() override
    {
        ::unsetenv("ZEL_CATALOG_DIR");
    }

    void write(const std::string& language, const std::string& text)
    {
        std::filesystem::create_directories(m_catalogs + "/" + language);
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // can be opened right away. Binary mode keeps the bytes as written.
        std::ofstream(m_catalogs + "/" + language + "/" + CATALOG, std::ios::binary) << text;
    }

    TemporaryDirectory m_directory;
    std::string m_catalogs;
};

struct TextCase {
    uint32_t id;
    std::string text;
};

// The texts of one catalog as the client asks for them.
void expectTexts(Catalog& catalog, const std::vector<TextCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // getString() turns the text's line-break escapes into real ones, so the expected texts
        // contain real newlines.
        EXPECT_EQ(catalog.getString(c.id), c.text);
    }
}

// A number without a text, such as 327 or 400, gives an empty string and no failure.
const std::vector<TextCase> BUILT_IN = {
    {0, "*NULL*"},
    {1, "Welcome!"},
    {2, "Ok"},
    {22, "N"},
    {30, "Can't open file %s"},
    {64, "Zel"},
    {132, "Argentina\nChile"},
    {137, "French\nIndo-China\nBurma"},
    {207, "French Indo-China Burma"},
    {300, "%s has developed:"},
    {325, "Can't open game data file %s."},
    {326, "Choose a robot script for the %s."},
    {327, ""},
    {400, ""},
};

} // namespace

TEST_F(CatalogTest, BuiltInTextsWithoutACatalog)
{
    Catalog catalog;
    expectTexts(catalog, BUILT_IN);
    // No such catalog exists; opening it raises nothing and leaves the table in charge.
    catalog.open(CATALOG, "klingon");
    expectTexts(catalog, BUILT_IN);
}

TEST_F(CatalogTest, CatalogOverridesSomeTextsAndTheTableServesTheRest)
{
    Catalog catalog;
    catalog.open(CATALOG, "deutsch");
    // Texts 22, 133 and 325 are not in the German file and come from the table, while 400 exists
    // only in the file.
    expectTexts(catalog, {
                             {0, "*NULL*"},
                             {1, "Willkommen!"},
                             {2, "Ok"},
                             {22, "N"},
                             {30, "Datei %s kann nicht ge\xf6" "ffnet werden"},
                             {132, "Argentinien\nChile"},
                             {133, "Australia"},
                             {325, "Can't open game data file %s."},
                             {400, "beyond the built-in table"},
                         });
}

TEST_F(CatalogTest, PreferredLanguagesComeFromTheEnvironment)
{
    struct Case {
        const char* variable;
        const char* value;
        const char* text1;
    };
    // LANGUAGE is a list, and "klingon" is passed over because it has no catalog.
    // "deutsch_CH.ISO-8859-1" and "deutsch.UTF-8@euro" find "deutsch" once territory, codeset and
    // modifier are dropped. "C" and a name with a path in it lead to the table.
    const Case cases[] = {
        {"LANGUAGE", "klingon:deutsch", "Willkommen!"},
        {"LC_ALL", "deutsch_CH.ISO-8859-1", "Willkommen!"},
        {"LC_MESSAGES", "deutsch", "Willkommen!"},
        {"LANG", "deutsch.UTF-8@euro", "Willkommen!"},
        {"LANG", "C", "Welcome!"},
        {"LANG", "../deutsch", "Welcome!"},
    };
    const char* const variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        // All four are cleared for each case, since a leftover variable of higher rank would hide
        // the one under test.
        for (const char* variable : variables)
            ::unsetenv(variable);
        ::setenv(c.variable, c.value, 1);
        Catalog catalog; // the first handle reads the user's locale
        catalog.open(CATALOG);
        EXPECT_EQ(catalog.getString(1), c.text1);
    }
}

TEST_F(CatalogTest, UnsafeLanguageNamesFallBackToTheTable)
{
    // Puts a real catalog beside the catalog folder. If the name were followed as a path, the
    // answer would be "from outside".
    write("../outside", "1\tfrom outside\n");
    for (const char* language : {"../outside", "", ".", "..", "deutsch/.."}) {
        SCOPED_TRACE(language);
        Catalog catalog;
        catalog.open(CATALOG, language);
        EXPECT_EQ(catalog.getString(1), "Welcome!");
    }
}

TEST_F(CatalogTest, HandlesShareOneInstanceUntilTheLastGoes)
{
    {
        Catalog first;
        first.open(CATALOG, "deutsch");
        const Catalog copy = first;
        Catalog second;
        // The addresses are compared, not the texts: equal ones show that both handles return the
        // same cached string, although only the first one opened the catalog.
        EXPECT_EQ(&second.getString(1), &first.getString(1)) << "one cache for all handles";
        EXPECT_EQ(second.getString(1), "Willkommen!");
        EXPECT_EQ(&second.getLocale(), &copy.getLocale());
    }
    // All three handles ended with the block above, and the shared instance with them.
    Catalog fresh;
    EXPECT_EQ(fresh.getString(1), "Welcome!") << "a new instance has no catalog open";
}

TEST_F(CatalogTest, OpeningAgainReplacesTheTextsOfTheOldCatalog)
{
    Catalog catalog;
    catalog.open(CATALOG, "deutsch");
    // Also brings the text into the cache, so the following checks would catch one that outlived
    // its catalog.
    ASSERT_EQ(catalog.getString(1), "Willkommen!");
    write("dansk", "1\tVelkommen!\n");
    catalog.open(CATALOG, "dansk");
    EXPECT_EQ(catalog.getString(1), "Velkommen!");
    // The open finds nothing, yet the Danish catalog is closed all the same.
    catalog.open(CATALOG, "klingon");
    EXPECT_EQ(catalog.getString(1), "Welcome!") << "no text of a closed catalog stays";
}

TEST_F(CatalogTest, FormatsTextsOfTheCatalogAndTheTable)
{
    Catalog catalog;
    catalog.open(CATALOG, "deutsch");
    struct Case {
        const char* description;
        uint32_t id;
        std::vector<platform::FormatArgument> arguments;
        std::string expected;
    };
    // A missing argument leaves its place empty, hence the two spaces after "hat", and an unknown
    // conversion such as %q is copied as it stands.
    const Case cases[] = {
        {"built-in, one text", 61, {"game.zel"}, "File game.zel not found."},
        {"catalog, one text", 30, {"a.zel"}, "Datei a.zel kann nicht ge\xf6" "ffnet werden"},
        {"catalog asks for more than given", 300, {"Deutschland"}, "Deutschland hat  entwickelt:"},
        {"catalog with a bad conversion", 301, {3, 4}, "Zel 3.4 %q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(catalog.format(catalog.getString(c.id), c.arguments), c.expected);
    }
    catalog.open(CATALOG, "klingon");
    const std::string about = catalog.format(catalog.getString(301), {3, 4, 7, 15, 2026, 12, 15, 3, 4, 7, 15});
    // The arguments are used in order: 3 and 4, then 7, 15 and the date, then 3 and 4 again. The
    // text is cut before the server version, so the last two are not compared.
    EXPECT_EQ(about.substr(0, about.find("\nServer Version")),
              "Zel\nClient Release: 3.4\nClient Version: 7.15 (2026-12-15)\nServer Release: 3.4");
    EXPECT_EQ(catalog.format(0), "0");
    // The largest value shows that the number is formatted as unsigned; a signed conversion would
    // print -1.
    EXPECT_EQ(catalog.format(UINT32_MAX), "4294967295");
}

/*
 * Writes small XML files into a temporary Data/Map directory, loads the map's tables from them and
 * checks what a lookup returns. Paths are relative, so the fixture makes its directory current
 * before a test body runs and leaves it afterwards. A file that cannot be read has to raise a
 * data_error carrying its path, which failingPath turns into a string to compare. Tables filled by
 * a static load keep their contents for later lookups, so a test writes its files and loads them
 * before it asks. The edge table at the end is loaded without the fixture's directory.
 */
#include "tests/TemporaryDirectory.h"
#include "foundation/ids/NationId.h"
#include "gui/render/CapitalLabels.h"
#include "gui/render/EdgeTerritoryTable.h"
#include "gui/render/MarkerLoci.h"
#include "gui/render/TerritoryCentroids.h"
#include "gui/render/TerritoryLabels.h"
#include "gui/render/TerritoryTextIds.h"
#include "gui/render/data_error.h"
#include "platform/Dos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string DECLARATION = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>";

// std::to_string writes six decimals, so 2.25 becomes 2.250000. The values used here survive that
// exactly, which is why the tests can compare points with ==.
std::string centroid(double x, double y)
{
    return "<Centroid><double>" + std::to_string(x) + "</double><double>" + std::to_string(y) + "</double></Centroid>";
}

// Takes the inner elements as raw text, so the caller decides how many values there are and in
// what order.
std::string box(const char* values)
{
    return std::string("<Box>") + values + "</Box>";
}

// A directory holding Data/Map, current for the layer while the fixture lives.
class MapDirectory : public ::testing::Test {
protected:
    MapDirectory()
    {
        std::filesystem::create_directories(m_dir.path() + "/Data/Map");
        m_previous = platform::changeDirectory(m_dir.path());
    }
    // The destructor's body runs before the members are destroyed, so the process has left the
    // directory by the time m_dir goes.
    ~MapDirectory() override { platform::restoreDirectory(m_previous); }

    void write(const std::string& name, const std::string& text)
    {
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // loader opens the file. Opening truncates, so a second write replaces the first.
        std::ofstream(m_dir.path() + "/Data/Map/" + name) << text;
    }

    // Removing a file that is not there is no error, which the first of the failing cases relies
    // on.
    void remove(const std::string& name) { std::filesystem::remove(m_dir.path() + "/Data/Map/" + name); }

    // Uses up its own copy of the range and returns the points in the order the table yields them.
    static std::vector<Point2D> all(PointTable::Range range)
    {
        std::vector<Point2D> out;
        while (range.hasNext())
            out.push_back(range.next());
        return out;
    }

    // The path a failing read names, or "" when it succeeds.
    template <typename Read>
    static std::string failingPath(Read read)
    {
        // Only data_error is caught; another exception escapes and fails the test. An unexpected
        // success returns an empty string, which does not match the expected path.
        try {
            read();
        } catch (const data_error& e) {
            return e.getFileName();
        }
        return "";
    }

private:
    TemporaryDirectory m_dir;
    int m_previous = -1;
};

const std::string CENTROIDS = "Data/Map/TerritoryCentroids.zel";
const std::string LOCI = "Data/Map/MarkerLoci.zel";

} // namespace

TEST_F(MapDirectory, CentroidFilesThatLoad)
{
    const struct {
        const char* what;
        std::string text;
        // Pairs of a territory and the number of points expected for it. A territory the file does
        // not mention has to give 0, not an error.
        std::vector<std::pair<uint32_t, size_t>> counts;
    } cases[] = {
        {"a root without children", "<Zel/>", {{1, 0}, {130, 0}}},
        {"an empty list of centroids", "<Zel><TerritoryCentroids><TerritoryId>7</TerritoryId><Centroids/></TerritoryCentroids></Zel>",
            {{7, 0}}},
        {"with the XML declaration", DECLARATION + "<Zel><TerritoryCentroids><TerritoryId>7</TerritoryId><Centroids>" +
                centroid(1, 2) + "</Centroids></TerritoryCentroids></Zel>",
            {{7, 1}, {8, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("TerritoryCentroids.zel", c.text);
        // A table of its own for each case, so nothing from the case before can be found in it.
        const TerritoryCentroids table(CENTROIDS);
        for (const auto& [territory, count] : c.counts)
            EXPECT_EQ(all(table.table().find(TerritoryId(territory))).size(), count) << territory;
    }
}

TEST_F(MapDirectory, CentroidsOfTwoEntriesKeepFileOrder)
{
    // Territory 12 has two entries with one for 9 between them. The lookup must join them in file
    // order, 1.5 and 3 from the first and then 5 from the last, without the point of territory 9.
    write("TerritoryCentroids.zel",
        "<Zel><TerritoryCentroids><TerritoryId>12</TerritoryId><Centroids>" + centroid(1.5, 2.25) + centroid(3, 4) +
            "</Centroids></TerritoryCentroids><TerritoryCentroids><TerritoryId>9</TerritoryId><Centroids>" +
            centroid(9, 9) + "</Centroids></TerritoryCentroids><TerritoryCentroids><TerritoryId>12</TerritoryId><Centroids>" +
            centroid(5, 6) + "</Centroids></TerritoryCentroids></Zel>");
    TerritoryCentroids::load(CENTROIDS);
    const std::vector<Point2D> points = all(TerritoryCentroids::find(TerritoryId(12)));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(points[0] == Point2D(1.5, 2.25));
    EXPECT_TRUE(points[1] == Point2D(3, 4));
    EXPECT_TRUE(points[2] == Point2D(5, 6));
    EXPECT_FALSE(TerritoryCentroids::find(TerritoryId(13)).hasNext());
}

TEST_F(MapDirectory, CentroidFilesThatFailNameTheFile)
{
    // An entry that is valid in itself, so that the wrong root around it is the one reason for
    // that case to fail.
    const std::string entry = "<TerritoryCentroids><TerritoryId>3</TerritoryId><Centroids>" + centroid(1, 1) +
        "</Centroids></TerritoryCentroids>";
    const struct {
        const char* what;
        // Serves only as a flag: null means that no file is written, an empty string that body is.
        const char* text;
        std::string body;
    } cases[] = {
        {"no file", nullptr, ""},
        {"not well-formed", "", "<Zel><TerritoryCentroids>"},
        {"another root", "", "<Map>" + entry + "</Map>"},
        {"a centroid before the territory", "",
            "<Zel><TerritoryCentroids><Centroid><double>1</double><double>1</double></Centroid><TerritoryId>3</TerritoryId>"
            "</TerritoryCentroids></Zel>"},
        {"a number that does not convert", "",
            "<Zel><TerritoryCentroids><TerritoryId>3</TerritoryId><Centroids><Centroid><double>east</double>"
            "<double>1</double></Centroid></Centroids></TerritoryCentroids></Zel>"},
        {"a centroid with one value", "",
            "<Zel><TerritoryCentroids><TerritoryId>3</TerritoryId><Centroids><Centroid><double>1</double></Centroid>"
            "</Centroids></TerritoryCentroids></Zel>"},
        {"an element left over at the end", "",
            "<Zel><TerritoryCentroids><TerritoryId>3</TerritoryId><Centroids><Centroid><double>1</double>"
            "<double>1</double><double>1</double></Centroid></Centroids></TerritoryCentroids></Zel>"},
        {"an entry of another kind", "", "<Zel><MarkerLoci><TerritoryId>3</TerritoryId><Loci/></MarkerLoci></Zel>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the case with no file could find one left by an earlier case.
        remove("TerritoryCentroids.zel");
        if (c.text)
            write("TerritoryCentroids.zel", c.body);
        EXPECT_EQ(failingPath([] { TerritoryCentroids::load(CENTROIDS); }), CENTROIDS);
    }
}

// Loading the territory labels loads the capital labels too, so this one call fills both tables
// and may fail for either file.
TEST_F(MapDirectory, LabelTablesTakeTheFirstBoxAndNameTheFileThatFails)
{
    // Nation 1 is listed twice. The first box wins, so left is 1 and bottom 4 rather than 5 and 8,
    // unlike the point tables, which join repeated entries.
    write("CapitalLabels.zel",
        "<Zel><Capital><NationId>1</NationId>" + box("<double>1</double><double>2</double><double>3</double><double>4</double>") +
            "</Capital><Capital><NationId>1</NationId>" +
            box("<double>5</double><double>6</double><double>7</double><double>8</double>") + "</Capital></Zel>");
    // Four values in the order left, top, right, bottom; the third, 8.75, is read back as right
    // below.
    write("TerritoryLabels.zel",
        "<Zel><TerritoryLabel><TerritoryId>113</TerritoryId>" +
            box("<double>8.5</double><double>2.5</double><double>8.75</double><double>2.625</double>") +
            "</TerritoryLabel></Zel>");
    TerritoryLabels::load();
    const Box capital = CapitalLabels::getBox(NationId::GERMANY);
    EXPECT_EQ(capital.left, 1);
    EXPECT_EQ(capital.bottom, 4);
    // A nation without an entry gets a box of zeros instead of an error.
    const Box none = CapitalLabels::getBox(NationId::JAPAN);
    EXPECT_EQ(none.left, 0);
    EXPECT_EQ(none.right, 0);
    EXPECT_EQ(TerritoryLabels::getBox(TerritoryId::T113).right, 8.75);
    EXPECT_EQ(TerritoryLabels::getBox(TerritoryId::T1).right, 0);

    remove("TerritoryLabels.zel");
    EXPECT_EQ(failingPath([] { TerritoryLabels::load(); }), "Data/Map/TerritoryLabels.zel");
    // Now both files are gone and the capital file is the one named, so it is read first.
    remove("CapitalLabels.zel");
    EXPECT_EQ(failingPath([] { TerritoryLabels::load(); }), "Data/Map/CapitalLabels.zel");
}

TEST_F(MapDirectory, LandTerritoriesHaveLabelAndNameTexts)
{
    // Empty roots are enough: the load needs both files to exist, but the text ids checked here do
    // not come from them.
    write("CapitalLabels.zel", "<Zel/>");
    write("TerritoryLabels.zel", "<Zel/>");
    TerritoryLabels::load();
    // In each row with texts the name id is the label id plus 70, as in 128 and 198. The label id
    // is no fixed distance from the territory: 2 gives 129, but 18 gives 137. Territories without
    // texts, and the unknown 999, give 0 for both.
    const struct {
        uint32_t territory;
        uint32_t label;
        uint32_t name;
    } cases[] = {
        {1, 128, 198}, {2, 129, 199}, {18, 137, 207}, {113, 188, 258}, {122, 193, 263}, {130, 197, 267},
        {5, 0, 0}, {115, 0, 0}, {999, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.territory);
        EXPECT_EQ(TerritoryLabelIds::getTextId(TerritoryId(c.territory)), c.label);
        EXPECT_EQ(TerritoryNameIds::getTextId(TerritoryId(c.territory)), c.name);
    }
}

TEST_F(MapDirectory, MarkerLociFiles)
{
    // The first entry for territory 4 has no loci and must not hide the second, which brings two.
    write("MarkerLoci.zel",
        "<Zel><MarkerLoci><TerritoryId>4</TerritoryId><Loci/></MarkerLoci><MarkerLoci><TerritoryId>4</TerritoryId>"
        "<Loci><Locus><double>0.5</double><double>0.25</double></Locus><Locus><double>1</double><double>2</double>"
        "</Locus></Loci></MarkerLoci></Zel>");
    MarkerLoci::load();
    const std::vector<Point2D> points = all(MarkerLoci::find(TerritoryId::T4));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(points[0] == Point2D(0.5, 0.25));
    EXPECT_TRUE(points[1] == Point2D(1, 2));
    EXPECT_FALSE(MarkerLoci::find(TerritoryId::T5).hasNext());

    // A third number in a locus is an error, not something to skip.
    write("MarkerLoci.zel",
        "<Zel><MarkerLoci><TerritoryId>4</TerritoryId><Loci><Locus><double>0.5</double><double>0.25</double>"
        "<double>3</double></Locus></Loci></MarkerLoci></Zel>");
    EXPECT_EQ(failingPath([] { MarkerLoci::load(); }), LOCI);
    write("MarkerLoci.zel", "<Zel/>");
    // A later load replaces the table: the loci of territory 4 loaded at the start are gone.
    MarkerLoci::load();
    EXPECT_FALSE(MarkerLoci::find(TerritoryId::T4).hasNext());
}

TEST(EdgeTerritoryTable, SidesOfTheWrappingEdges)
{
    EdgeTerritoryTable::load();
    // Side 3 is the answer for territories in neither of the other two groups, the unknown 999
    // among them.
    const struct {
        uint32_t territory;
        int32_t side;
    } cases[] = {
        {123, 1}, {115, 1}, {54, 1}, {99, 2}, {66, 2}, {86, 2}, {5, 3}, {1, 3}, {999, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.territory);
        EXPECT_EQ(EdgeTerritoryTable::getSide(TerritoryId(c.territory)), c.side);
    }
}

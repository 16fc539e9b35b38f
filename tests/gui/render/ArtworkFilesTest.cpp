/*
 * Loads the committed picture files through the display layer and checks what the map and the
 * pointers need of them: alpha and format, sizes, the colours of hidden and shown pixels, hot
 * spots, and data files lying beside the programs. names() builds file names from nations and
 * kinds, loadFrom() reads one picture with its folder made current, and images() does so for a
 * whole list. A picture that fails to load still takes its place in that list, so the tests assert
 * the pointer before they look at pixels.
 */
#include "gui/render/TerritoryLabels.h"
#include "gui/toolkit/MapTransform.h"
#include "platform/Dos.h"
#include "platform/display/BitMap.h"
#include "platform/display/Picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// The committed pictures, read as the client reads them: what the drawing and hit-testing code
// needs of them.

namespace {

const char* const NATIONS[] = {"DE", "JP", "UK", "US", "SU"};
const char* const UNITS[] = {"Infantry", "Armor", "AAGun", "Complex", "New-Complex", "Fighter", "Bomber",
    "Battleship", "Submarine", "Transport", "Carrier"};
const char* const LADED[] = {"Laded-Infantry", "Laded-Armor", "Laded-AAGun", "Laded-Fighter"};
const char* const OTHERS[] = {"Small-Flag", "Capital"};
// The capital boxes are given in map units; what fits into them in pixels depends on this scale.
constexpr double OPENING_SCALE = 0.0095;

struct Pointer {
    const char* file;
    int hotX;
    int hotY;
};
// The hot spots lie at minus the cursor set's offsets.
constexpr Pointer POINTERS[] = {{"Select.ilbm", 8, 8}, {"MoveEast.ilbm", 12, 8}, {"MoveWest.ilbm", 4, 8},
    {"MoveFrom.ilbm", 8, 8}, {"MoveTo.ilbm", 9, 9}, {"UnloadTo.ilbm", 7, 15}};

// The kind is the outer loop, so the nations of one kind stand together: DE-Infantry.png,
// JP-Infantry.png and so on, then DE-Armor.png. The list has five names for each kind.
std::vector<std::string> names(const char* const* kinds, size_t count)
{
    std::vector<std::string> result;
    for (size_t k = 0; k < count; ++k)
        for (const char* nation : NATIONS)
            result.push_back(std::string(nation) + "-" + kinds[k] + ".png");
    return result;
}

// Reads the picture through the layer's current directory, as the client does.
display::PictureLoad loadFrom(const std::string& directory, const std::string& name)
{
    // The current directory belongs to the whole process, so it is put back before returning;
    // otherwise later relative paths would start from the picture folder. A failed load comes back
    // as a result without a picture, so the restoring line is reached then too.
    const int previous = platform::changeDirectory(directory);
    display::PictureLoad load = display::loadPicture(name);
    platform::restoreDirectory(previous);
    return load;
}

class ArtworkFiles : public ::testing::Test {
protected:
    static std::string folder(const char* name) { return std::string(ZEL_DATA_DIR) + "/Data/" + name; }

    // Loads every picture of the list from Data/Images; fails the test for any that does not load.
    static std::vector<display::PictureLoad> images(const std::vector<std::string>& list)
    {
        std::vector<display::PictureLoad> loads;
        for (const std::string& name : list) {
            loads.push_back(loadFrom(folder("Images"), name));
            // A fatal assertion cannot be used in a function that returns a value. The loop
            // therefore goes on after a failure and returns one entry for each name, which keeps
            // positions in the list and the result equal.
            EXPECT_TRUE(loads.back().picture) << name << " error " << loads.back().error;
        }
        return loads;
    }

    static display::PictureLoad infantry() { return loadFrom(folder("Images"), "DE-Infantry.png"); }
};

TEST_F(ArtworkFiles, EveryPictureOfTheSetLoadsWithAlpha)
{
    std::vector<std::string> all = names(UNITS, std::size(UNITS));
    for (const auto& more : {names(LADED, std::size(LADED)), names(OTHERS, std::size(OTHERS))})
        all.insert(all.end(), more.begin(), more.end());
    // Five nations times 11 units, 4 laded kinds and 2 others: 55 + 20 + 10 = 85. A kind added to
    // or taken from the tables above changes this number.
    ASSERT_EQ(all.size(), 85u);
    for (const display::PictureLoad& load : images(all)) {
        ASSERT_TRUE(load.picture);
        EXPECT_TRUE(load.picture->hasAlpha());
        EXPECT_EQ(load.picture->bitMap->format(), display::BitMap::Format::Argb32);
    }
}

TEST_F(ArtworkFiles, UnitPicturesShareTheInfantrySizeAndCargoFitsTwoAbreast)
{
    const auto reference = infantry();
    ASSERT_TRUE(reference.picture);
    const int width = reference.picture->bitMap->width();
    const int height = reference.picture->bitMap->height();
    for (const display::PictureLoad& load : images(names(UNITS, std::size(UNITS)))) {
        ASSERT_TRUE(load.picture);
        EXPECT_EQ(load.picture->bitMap->width(), width);
        EXPECT_EQ(load.picture->bitMap->height(), height);
    }
    for (const display::PictureLoad& load : images(names(LADED, std::size(LADED)))) {
        ASSERT_TRUE(load.picture);
        // Two cargo pictures must fit side by side in one unit's width. The division rounds down,
        // so a width of 33 allows 16 each, and the pair never exceeds the unit.
        EXPECT_LE(load.picture->bitMap->width(), width / 2);
        EXPECT_LE(load.picture->bitMap->height(), height);
    }
}

// A pixel of alpha 0 with a colour would take clicks where nothing shows; a black one that shows
// would let clicks through the picture.
TEST_F(ArtworkFiles, TransparentPixelsCarryNoColourAndNoShownPixelIsBlack)
{
    std::vector<std::string> all = names(UNITS, std::size(UNITS));
    for (const auto& more : {names(LADED, std::size(LADED)), names(OTHERS, std::size(OTHERS))})
        all.insert(all.end(), more.begin(), more.end());
    const std::vector<display::PictureLoad> loads = images(all);
    // Position i means the same picture in both lists, so a failure can name its file.
    for (size_t i = 0; i < loads.size(); ++i) {
        ASSERT_TRUE(loads[i].picture);
        const display::BitMap& pixels = *loads[i].picture->bitMap;
        int coloured = 0, black = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                const uint32_t pixel = pixels.pixelRow(y)[x];
                // The top byte is alpha and the low three are the colour. 0x00FF0000 counts as
                // coloured and 0xFF000000 as black, while 0x00000000 is a proper transparent pixel
                // and counts as neither. Each comparison adds 0 or 1.
                coloured += (pixel >> 24) == 0 && (pixel & 0xFFFFFF) != 0;
                black += (pixel >> 24) != 0 && (pixel & 0xFFFFFF) == 0;
            }
        }
        EXPECT_EQ(coloured, 0) << all[i];
        EXPECT_EQ(black, 0) << all[i];
    }
}

// The map draws a capital only into a box at least as large as the picture.
TEST_F(ArtworkFiles, EveryCapitalFitsEveryCapitalBoxAtTheOpeningScale)
{
    const TerritoryLabels labels(folder("Map/CapitalLabels.zel"), folder("Map/TerritoryLabels.zel"));
    MapTransform transform;
    transform.setScale(OPENING_SCALE);
    const agg::trans_affine& matrix = transform.getMatrix();
    const char* const capital[] = {"Capital"};
    const std::vector<display::PictureLoad> capitals = images(names(capital, 1));
    for (const uint32_t nation : {1u, 2u, 4u, 5u, 6u}) {
        SCOPED_TRACE(nation);
        const Box box = labels.capitals().getBox(NationId(nation));
        double x1 = box.left, y1 = box.top, x2 = box.right, y2 = box.bottom;
        // Both corners are changed in place from map units to pixels, so the box itself stays as
        // loaded.
        matrix.transform(&x1, &y1);
        matrix.transform(&x2, &y2);
        // The one added counts the pixels at both ends, and the cast drops the fraction: from 10.2
        // to 22.5 gives 13.3, so 13 pixels, which just passes the lower limit below.
        const auto width = static_cast<unsigned>(x2 - x1 + 1);
        const auto height = static_cast<unsigned>(y2 - y1 + 1);
        EXPECT_GE(width, 13u);
        EXPECT_GE(height, 13u);
        // Each nation's picture is held against this box, not only the one of the nation that owns
        // it.
        for (const display::PictureLoad& load : capitals) {
            ASSERT_TRUE(load.picture);
            EXPECT_LE(unsigned(load.picture->bitMap->width()), width);
            EXPECT_LE(unsigned(load.picture->bitMap->height()), height);
        }
    }
}

TEST_F(ArtworkFiles, PointersAreTwoPlanePenPicturesWithTheHotSpotOnTheirDrawing)
{
    for (const Pointer& pointer : POINTERS) {
        SCOPED_TRACE(pointer.file);
        const display::PictureLoad load = loadFrom(folder("Cursors"), pointer.file);
        ASSERT_TRUE(load.picture) << load.error;
        const display::BitMap& pens = *load.picture->bitMap;
        ASSERT_EQ(pens.format(), display::BitMap::Format::Pens);
        // Two planes give the pens 0 to 3, which the loop below confirms for each pixel.
        EXPECT_EQ(load.picture->header.bmh_Depth, 2);
        EXPECT_LE(pens.width(), 32);
        for (int y = 0; y < pens.height(); ++y)
            for (int x = 0; x < pens.width(); ++x)
                ASSERT_LE(pens.penRow(y)[x], 3);
        // The hot spot must lie inside the picture before the search around it; both assertions
        // end the test otherwise.
        ASSERT_LT(pointer.hotX, pens.width());
        ASSERT_LT(pointer.hotY, pens.height());
        bool drawn = false;
        // Looks at the hot spot and its direct neighbours, cut off at the picture's edges. For a
        // hot spot at (7, 15) in a picture 16 rows high, that is columns 6 to 8 and rows 14 to 15.
        // Pen 0 counts as not drawn.
        for (int y = std::max(pointer.hotY - 1, 0); y <= std::min(pointer.hotY + 1, pens.height() - 1); ++y)
            for (int x = std::max(pointer.hotX - 1, 0); x <= std::min(pointer.hotX + 1, pens.width() - 1); ++x)
                drawn = drawn || pens.penRow(y)[x] != 0;
        EXPECT_TRUE(drawn);
    }
}

TEST_F(ArtworkFiles, LogosAndBannerLoad)
{
    for (const char* logo : {"zel-logo.png", "agg-logo.png", "boost-logo.png", "expat-logo.png", "lua-logo.png"}) {
        const display::PictureLoad load = loadFrom(folder("Logos"), logo);
        EXPECT_TRUE(load.picture) << logo << " error " << load.error;
    }
    const display::PictureLoad banner = loadFrom(folder("Backfills"), "Banner.png");
    // Fatal, unlike the check of the logos, because the next line reads through the pointer.
    ASSERT_TRUE(banner.picture) << banner.error;
    EXPECT_GT(banner.picture->bitMap->width(), 0);
}

// The programs read their data from their own directory, where the tests run as well.
TEST_F(ArtworkFiles, TheBuildPutsTheDataBesideThePrograms)
{
    // On Linux this link names the running executable, so the folder is found whatever directory
    // is current.
    const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (const char* file : {"Map/CapitalLabels.zel", "Images/DE-Infantry.png", "Cursors/Select.ilbm",
             "Logos/zel-logo.png", "Backfills/Banner.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(programs / "Data" / file)) << file;
}

} // namespace

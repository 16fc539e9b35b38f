/*
 * Checks how a picture becomes an image object and a text becomes a label object, by recording the
 * newObject calls with their tags and by drawing into a small 32-bit bitmap. A file name or a
 * picture without alpha leads to an object of the platform's bitmap class, while a picture with
 * alpha needs a class that exists only while a GuiClasses guard lives. The test that draws with
 * alpha therefore makes the guard first, and the test where creation must fail leaves it out.
 * Fault plans make chosen platform calls fail, to show that this comes out as std::bad_alloc.
 */
#include "gui/toolkit/GuiClasses.h"
#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionLabel.h"

#include "gui/toolkit/Font.h"
#include "gui/toolkit/PrivateImage.h"
#include "platform/Dos.h"
#include "platform/display/BitMap.h"
#include "platform/display/PngWriter.h"
#include "platform/display/RastPort.h"
#include "platform/ui/boopsi/Classes.h"
#include "platform/ui/boopsi/Image.h"
#include "platform/ui/boopsi/Messages.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/classes/BitmapImage.h"
#include "platform/ui/classes/LabelImage.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/FaultPlan.h"
#include "platform/ui/testing/Headless.h"
#include "tests/TemporaryDirectory.h"
#include "tools/zel-ilbm/IlbmWriter.h"

#include "tests/gui/toolkit/RecordedTags.h"
#include "tests/gui/toolkit/TestScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::Pairs;
using test::address;
using ui::testing::CallRecorder;
using ui::testing::FaultPlan;

// The colour of a pen of the game's palette, from its 32-bit guns.
uint32_t penColour(int pen)
{
    // One word precedes the guns, and each pen takes three, so pen 3 starts at index 10. Only the
    // top byte of each 32-bit gun goes into the colour, with alpha set to 255.
    const uint32_t* guns = ui::testing::GAME_PALETTE + 1 + 3 * pen;
    return 0xFF000000u | (guns[0] >> 24) << 16 | (guns[1] >> 24) << 8 | guns[2] >> 24;
}

// Pictures in a private directory made the layer's current one, and the private classes.
class ReActionBitMapTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = platform::changeDirectory(m_directory.path()); }
    void TearDown() override { platform::restoreDirectory(m_previous); }

    void writePng(const std::string& name, int width, int height, uint32_t pixel)
    {
        auto bitMap = display::p96AllocBitMap(width, height, 32, nullptr, display::RGBFB_A8R8G8B8);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitMap->pixelRow(y)[x] = pixel;
        // An ASSERT leaves only this helper, not the test that called it, and it compiles here
        // because the helper returns void.
        ASSERT_TRUE(display::writePng(*bitMap, m_directory.path() + "/" + name));
    }

    // A 2 x 1 picture of pens without an alpha channel.
    void writeIlbm(const std::string& name)
    {
        auto pens = display::allocBitMap(2, 1, 2);
        pens->penRow(0)[0] = 1;
        // This pixel is black so that it falls outside the picture's mask and lets the ground show
        // through when drawn.
        pens->penRow(0)[1] = 0;
        ASSERT_TRUE(ilbm::writeFile(m_directory.path() + "/" + name, ilbm::encodeIlbm(*pens, {0x000000, 0xFF8800})));
    }

private:
    TemporaryDirectory m_directory;
    int m_previous = -1;
};

// Draws the image with its box at (left, top, width, height) into a 32-bit bitmap filled with
// the ground colour, and gives the bitmap.
std::unique_ptr<display::BitMap> drawn(ReActionBitMap& image, int16_t left, int16_t top, int16_t width,
    int16_t height, uint32_t ground, int side)
{
    auto target = display::p96AllocBitMap(side, side, 32, nullptr, display::RGBFB_A8R8G8B8);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            target->pixelRow(y)[x] = ground;
    // The box is stored on the image and stays there after the call, so all four values are given
    // each time and nothing is left from an earlier box.
    const TagItem box[] = {{ui::IA_Left, uintptr_t(left)}, {ui::IA_Top, uintptr_t(top)},
        {ui::IA_Width, uintptr_t(width)}, {ui::IA_Height, uintptr_t(height)}, {TAG_DONE, 0}};
    ui::setAttrs(image.getObject(), box);
    display::RastPort rastPort;
    rastPort.bitMap = target.get();
    // The braces zero the fields that are not set below, so the draw method does not see leftover
    // stack values.
    ui::impDraw message{};
    message.MethodID = ui::IM_DRAW;
    message.imp_RPort = &rastPort;
    // The message and the RastPort live on this function's stack, and the RastPort only borrows
    // the bitmap. That is enough because the drawing is finished when doMethod returns.
    ui::doMethod(image.getObject(), &message);
    return target;
}

} // namespace

TEST_F(ReActionBitMapTest, APictureFileIsLoadedAtTheMappedPrecision)
{
    test::TestScreen screen;
    writePng("logo.png", 6, 4, 0xFF102030);
    // Precisions 1 to 4 each have a value of their own; 0 and 7, outside that range, give 16 just
    // as 3 does.
    const std::pair<int32_t, intptr_t> cases[] = {{1, -1}, {2, 0}, {3, 16}, {4, 32}, {0, 16}, {7, 16}};
    for (const auto& [precision, value] : cases) {
        SCOPED_TRACE(precision);
        CallRecorder recorder;
        auto image = ReActionBitMap::create("logo.png", screen.video(), precision);
        const auto made = recorder.callsNamed("newObject");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].className, ui::BITMAP_CLASS_NAME);
        // The test does not know the address of the file name, so that value is compared with
        // itself and only its tag and place are checked. The size and the pixel below show that
        // the right file was read.
        EXPECT_EQ(made[0].tags, (Pairs{{ui::BITMAP_SourceFile, made[0].tags[0].second}, {ui::BITMAP_Screen, address(screen.screen())},
                                    {ui::BITMAP_Precision, uintptr_t(value)}, {ui::BITMAP_Masking, 1}}));
        EXPECT_EQ(image->getSize().getWidth(), 6u);
        EXPECT_EQ(image->getSize().getHeight(), 4u);
        ASSERT_NE(image->getBitMap(), nullptr);
        // This is the last pixel of the last row, so it also shows that the rows are reached
        // correctly.
        EXPECT_EQ(image->getBitMap()->pixelRow(3)[5], 0xFF102030u);
    }
}

TEST_F(ReActionBitMapTest, AFileThatCannotBeLoadedThrowsBadAlloc)
{
    test::TestScreen screen;
    EXPECT_THROW(ReActionBitMap("missing.png", screen.video(), 3), std::bad_alloc);
}

TEST_F(ReActionBitMapTest, APictureWithoutAlphaIsDrawnByBitmapImageThroughItsMask)
{
    writeIlbm("pens.ilbm");
    auto picture = PrivateImage::create("pens.ilbm");
    ASSERT_FALSE(picture->hasMask());
    // A weak pointer tells whether the picture still exists without keeping it alive.
    std::weak_ptr<PrivateImage> watch = picture;
    CallRecorder recorder;
    auto image = ReActionBitMap::create(picture);
    const auto made = recorder.callsNamed("newObject");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].className, ui::BITMAP_CLASS_NAME);
    // getMask is called again here and must give the address the object already received, so this
    // also relies on the mask being kept while the pixels stay the same.
    EXPECT_EQ(made[0].tags, (Pairs{{ui::BITMAP_BitMap, address(picture->getBitMap()->getBitMap())},
                                {ui::BITMAP_Width, 2}, {ui::BITMAP_Height, 1}, {ui::BITMAP_Masking, 1},
                                {ui::BITMAP_MaskPlane, address(picture->getMask())}}));
    EXPECT_EQ(image->getBitMap(), picture->getBitMap()->getBitMap());
    // The image keeps the picture alive.
    picture.reset();
    EXPECT_FALSE(watch.expired());
    // The test has given up its own pointer, so the drawing uses pixels and a mask that only the
    // image still holds.
    const auto target = drawn(*image, 0, 0, 2, 1, 0xFF0000FF, 2);
    EXPECT_EQ(target->pixelRow(0)[0], 0xFFFF8800u);
    EXPECT_EQ(target->pixelRow(0)[1], 0xFF0000FFu) << "black is outside the mask";
    // Destroying the image has to release the last reference, which shows that nothing else kept
    // the picture.
    image.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(ReActionBitMapTest, APictureWithAlphaNeedsThePrivateClass)
{
    writePng("glass.png", 2, 2, 0x00000000);
    auto picture = PrivateImage::create("glass.png");
    // Without the alpha flag the image would be made from the platform's class, and the exception
    // expected below would not be tested for its cause.
    ASSERT_TRUE(picture->hasMask());
    // No GuiClasses guard is alive in this test, so there is no class to make the object from.
    EXPECT_THROW(ReActionBitMap::create(picture), std::bad_alloc);
}

TEST_F(ReActionBitMapTest, APictureWithAlphaIsBlendedOverTheBackgroundPenCentredInItsBox)
{
    ui::testing::Headless headless;
    // Declared before the image, the guard is destroyed after it. The class has to outlive the
    // objects made from it.
    GuiClasses classes;
    // Left column opaque red, right column transparent.
    writePng("half.png", 2, 2, 0);
    auto picture = PrivateImage::create("half.png");
    // writePng fills a file with a single word, so the columns are painted in memory after
    // loading. The row step is counted in bytes, hence the cast after the addition.
    for (int y = 0; y < 2; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(picture->getBitMap()->getMemory() + y * picture->getBitMap()->getBytesPerRow());
        row[0] = 0xFFFF0000;
        row[1] = 0x00000000;
    }
    CallRecorder recorder;
    auto image = ReActionBitMap::create(picture);
    const auto made = recorder.callsNamed("newObject");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].className, "");
    // No masking tags are passed, unlike for a picture without alpha: here the alpha of each pixel
    // decides what is drawn.
    EXPECT_EQ(made[0].tags, (Pairs{{ui::BITMAP_BitMap, address(picture->getBitMap()->getBitMap())},
                                {ui::BITMAP_Width, 2}, {ui::BITMAP_Height, 2}}));
    // 0x103 & 0xFF is 3, which is why penColour(3) is expected further down.
    const TagItem pen[] = {{ui::IA_BGPen, 0x103}, {TAG_DONE, 0}}; // only the low byte counts
    ui::setAttrs(image->getObject(), pen);

    constexpr uint32_t GROUND = 0xFF00FF00;
    struct Case {
        const char* description;
        int16_t width, height;
        int x, y; // where the picture lands
    };
    // The box starts at (1, 1). In the 5 x 6 box the spare room is 3 and 4, half of it rounded
    // down is 1 and 2, and the picture lands at (2, 3). In the 1 x 1 box it stays at the corner
    // and is not clipped to the box.
    const Case cases[] = {
        {"a box of its size", 2, 2, 1, 1},
        {"a larger box centres it, rounding down", 5, 6, 2, 3},
        {"a smaller box draws it whole from the corner", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const auto target = drawn(*image, 1, 1, c.width, c.height, GROUND, 9);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                // There are three outcomes. The opaque column is red, the transparent one shows
                // the background pen and not what was in the bitmap before, and everything around
                // the picture keeps the ground colour, even inside a larger box.
                uint32_t expected = GROUND;
                if (y >= c.y && y < c.y + 2 && x == c.x)
                    expected = 0xFFFF0000;
                else if (y >= c.y && y < c.y + 2 && x == c.x + 1)
                    expected = penColour(3);
                // An ASSERT stops at the first wrong pixel instead of reporting up to 81 of them
                // for each case.
                ASSERT_EQ(target->pixelRow(y)[x], expected) << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(ReActionBitMapTest, TheClassesComeAndGoWithTheirGuard)
{
    // The superclass counts its subclasses, so its count shows whether the private class exists.
    EXPECT_EQ(ui::findPublicClass(ui::BITMAP_CLASS_NAME)->cl_SubclassCount, 0u);
    freeGuiClasses(); // before any were made: nothing
    {
        // The inner block ends the guard's life, so the count read after it shows the work of its
        // destructor.
        GuiClasses classes;
        EXPECT_EQ(ui::findPublicClass(ui::BITMAP_CLASS_NAME)->cl_SubclassCount, 1u);
    }
    EXPECT_EQ(ui::findPublicClass(ui::BITMAP_CLASS_NAME)->cl_SubclassCount, 0u);
    freeGuiClasses(); // twice: nothing
    ReActionBitMap::freeClass(nullptr);
}

TEST_F(ReActionBitMapTest, AGuardThatCannotMakeTheSecondClassLeavesNone)
{
    // Other classes may already derive from gadgetclass, so the count is compared with its value
    // before the attempt and not with zero.
    const uint32_t gadgets = ui::findPublicClass("gadgetclass")->cl_SubclassCount;
    {
        FaultPlan faults;
        // The 1 puts the failure on the second makeClass, when the first class already exists and
        // has to be undone.
        faults.fail("makeClass", {}, 1);
        EXPECT_THROW(GuiClasses(), std::bad_alloc);
        // A spent fault shows that the planned failure was really reached and that the exception
        // did not come from an earlier step.
        EXPECT_TRUE(faults.spent());
    }
    // Both superclasses are checked, so the test holds whichever of the two classes is made first.
    EXPECT_EQ(ui::findPublicClass("gadgetclass")->cl_SubclassCount, gadgets);
    EXPECT_EQ(ui::findPublicClass(ui::BITMAP_CLASS_NAME)->cl_SubclassCount, 0u);
}

TEST(ReActionLabelTest, ALabelGivesItsFontBeforeItsText)
{
    // The recorded tag holds the address of this font's text attributes, so the font has to
    // outlive the labels made in the loop.
    Font font("DejaVu Sans.font", 12);
    struct Case {
        const char* description;
        bool withFont;
    };
    for (const Case& c : {Case{"without a font", false}, Case{"with a font", true}}) {
        SCOPED_TRACE(c.description);
        CallRecorder recorder;
        auto label = c.withFont ? ReActionLabel::create("Treasury", font) : ReActionLabel::create("Treasury");
        const auto made = recorder.callsNamed("newObject");
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].className, ui::LABEL_CLASS_NAME);
        // This has to be an ASSERT, because the lines below index the list and take its last
        // entry.
        ASSERT_EQ(made[0].tags.size(), c.withFont ? 2u : 1u);
        if (c.withFont) {
            EXPECT_EQ(made[0].tags[0], std::make_pair(ui::IA_Font, address(&font.getTextAttr())));
        }
        // The text is the last tag in both cases. With exactly two tags and the font at index 0,
        // this fixes the order.
        EXPECT_EQ(made[0].tags.back().first, ui::LABEL_Text);
        uintptr_t text = 0;
        ASSERT_TRUE(ui::getAttr(ui::LABEL_Text, label->getObject(), &text));
        EXPECT_STREQ(reinterpret_cast<const char*>(text), "Treasury");
    }
}

TEST(ReActionLabelTest, NoObjectThrowsBadAlloc)
{
    FaultPlan faults;
    // The plan is limited to the label class, so creating an object of another class would not use
    // up the fault.
    faults.fail("newObject", ui::LABEL_CLASS_NAME);
    EXPECT_THROW(ReActionLabel::create("No"), std::bad_alloc);
}

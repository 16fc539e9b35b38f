/*
 * Tests the label, bevel and bitmap images by the size they ask for, the place they are given and
 * the pixels they draw. Sizes are read through a throwaway row, since a layout is what asks an
 * image for them; pixels are read from a small canvas after a direct draw message. The bitmap
 * tests also cover files that cannot be read, alpha, mask planes and a private subclass.
 */
#include "Canvas.h"

#include "platform/DosError.h"
#include "platform/display/FontEngine.h"
#include "platform/display/PngWriter.h"
#include "platform/display/TextAttr.h"
#include "platform/display/TextFont.h"
#include "platform/ui/boopsi/Image.h"
#include "platform/ui/classes/BevelImage.h"
#include "platform/ui/classes/BitmapImage.h"
#include "platform/ui/classes/LabelImage.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/Look.h"
#include "tests/TemporaryDirectory.h"
#include "tests/platform/ui/boopsi/TestClass.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using test::make;
using test::tagValue;
using ui::Object;

constexpr uint32_t RED = 0xFFFF0000;
// Also what a canvas pixel reads as when nothing has been drawn on it.
constexpr uint32_t CLEAR = 0x00000000;

// Takes the image over: it becomes a child of the row and is disposed of with it, so callers pass
// a new image and must not use it afterwards. The row has no frame or spacing set, so its minimum
// is the image's own.
ui::LayoutLimits limitsAround(Object* image)
{
    Object* row = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_AddImage, tagValue(image)}});
    ui::LayoutLimits limits{};
    ui::layoutLimits(row, &limits, nullptr, nullptr);
    ui::disposeObject(row);
    return limits;
}

// Gives the expected width from the font itself, so the tests hold no pixel counts that depend on
// the font file.
int32_t widthIn(const display::TextAttr& attr, const char* text)
{
    display::TextFont* font = display::openDiskFont(attr);
    const int32_t width = font->textLength(text, static_cast<uint32_t>(std::string(text).size()));
    display::closeFont(font);
    return width;
}

// Draws an image that is in no layout. The box has to be set first, because the draw message
// carries only an offset, here zero, and the image takes its place and size from its own
// attributes.
void draw(Object* image, test::Canvas& canvas, ui::Box box)
{
    test::set(image, {{ui::IA_Left, uintptr_t(box.left)}, {ui::IA_Top, uintptr_t(box.top)},
                      {ui::IA_Width, uintptr_t(box.width)}, {ui::IA_Height, uintptr_t(box.height)}});
    ui::impDraw message{{ui::IM_DRAW}, &canvas.rastPort(), {0, 0}, 0, nullptr, {0, 0}};
    ui::doMethod(image, &message);
}

TEST(LabelImageTest, LinesSplitAtLineFeedsInItsFont)
{
    // The font expected of a label that names none, as the first label below does.
    const display::TextAttr sans14{"DejaVu Sans.font", 14, display::FS_NORMAL, display::FPF_DESIGNED};
    const display::TextAttr bold24{"DejaVu Sans Bold.font", 24, display::FS_NORMAL, display::FPF_DESIGNED};
    ui::LayoutLimits limits = limitsAround(make(ui::LABEL_CLASS_NAME, {{ui::LABEL_Text, tagValue("One\nTwo lines")}}));
    EXPECT_EQ(limits.MinWidth, widthIn(sans14, "Two lines"));
    // The longer line sets the width, and the height is the number of lines times the font's 14.
    EXPECT_EQ(limits.MinHeight, 2 * 14);
    limits = limitsAround(make(ui::LABEL_CLASS_NAME, {{ui::IA_Font, tagValue(&bold24)}, {ui::LABEL_Text, tagValue("Big")}}));
    EXPECT_EQ(limits.MinWidth, widthIn(bold24, "Big"));
    EXPECT_EQ(limits.MinHeight, 24);
}

TEST(BevelImageTest, BarsAreTwoPixelsAcrossAndNoneIsNothing)
{
    const ui::LayoutLimits upright = limitsAround(make(ui::BEVEL_CLASS_NAME, {{ui::BEVEL_Style, ui::BVS_SBAR_VERT}}));
    EXPECT_EQ(upright.MinWidth, 2);
    const ui::LayoutLimits across = limitsAround(make(ui::BEVEL_CLASS_NAME, {{ui::BEVEL_Style, ui::BVS_SBAR_HORIZ}}));
    EXPECT_EQ(across.MinWidth, 2) << "upright too in the row it is measured in";
    const ui::LayoutLimits none = limitsAround(make(ui::BEVEL_CLASS_NAME, {{ui::BEVEL_Style, ui::BVS_NONE}}));
    EXPECT_EQ(none.MinWidth, 0);
    EXPECT_EQ(none.MinHeight, 0);

}

// A bar of either style stands across the layout it is in: upright in a row, a rule across a
// column, a bar for all its weight.
TEST(BevelImageTest, ABarStandsAcrossItsLayout)
{
    // The expected size follows the orientation and not the style. In the box of 100 x 20 a row
    // gives 2 x 20 and a column gives 100 x 2, for both styles alike.
    const struct {
        uint32_t style;
        uintptr_t orientation;
        int16_t width, height;
    } cases[] = {
        {ui::BVS_SBAR_VERT, ui::LAYOUT_ORIENT_HORIZ, 2, 20},
        {ui::BVS_SBAR_HORIZ, ui::LAYOUT_ORIENT_HORIZ, 2, 20},
        {ui::BVS_SBAR_VERT, ui::LAYOUT_ORIENT_VERT, 100, 2},
        {ui::BVS_SBAR_HORIZ, ui::LAYOUT_ORIENT_VERT, 100, 2},
    };
    for (const auto& c : cases) {
        Object* bar = make(ui::BEVEL_CLASS_NAME, {{ui::BEVEL_Style, c.style}});
        Object* layout = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_Orientation, c.orientation}, {ui::LAYOUT_AddImage, tagValue(bar)}});
        test::Canvas::place(layout, {0, 0, 100, 20});
        EXPECT_EQ(ui::imageOf(bar)->Width, c.width) << c.style << " in " << c.orientation;
        EXPECT_EQ(ui::imageOf(bar)->Height, c.height) << c.style << " in " << c.orientation;
        // The bar stays at the left edge: spare width in the row neither widens nor moves it.
        EXPECT_EQ(ui::imageOf(bar)->LeftEdge, 0);
        ui::disposeObject(layout);
    }
}

struct BadFile {
    const char* what;
    const char* contents; // null: no file at all
    int32_t error;
};

TEST(BitmapImageTest, AFileThatCannotBeReadMakesNoObjectAndTheDosErrorSaysWhy)
{
    TemporaryDirectory directory;
    // The damaged file begins with a PNG signature and breaks off after it, while the last has no
    // signature; both have to end in the same error.
    const BadFile cases[] = {
        {"missing", nullptr, 2002},
        {"damaged", "\x89PNG\r\n\x1a\n and then nothing a picture holds", 2000},
        {"no picture at all", "just some words", 2000},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = directory.path() + "/" + c.what + ".png";
        if (c.contents)
            std::ofstream(path) << c.contents;
        // Cleared each time, because the last two cases expect the same code and the second would
        // otherwise pass on what the first left behind.
        platform::setIoErr(0);
        EXPECT_EQ(make(ui::BITMAP_CLASS_NAME, {{ui::BITMAP_SourceFile, tagValue(path.c_str())}, {ui::BITMAP_Masking, 1}}),
                  nullptr);
        EXPECT_EQ(platform::ioErr(), c.error);
    }
}

TEST(BitmapImageTest, APictureWithAlphaIsBlendedOverWhatIsThere)
{
    TemporaryDirectory directory;
    auto picture = display::p96AllocBitMap(2, 1, 32, nullptr, display::RGBFB_A8R8G8B8);
    picture->pixelRow(0)[0] = RED;
    picture->pixelRow(0)[1] = CLEAR;
    const std::string path = directory.path() + "/alpha.png";
    ASSERT_TRUE(display::writePng(*picture, path));
    Object* image = make(ui::BITMAP_CLASS_NAME, {{ui::BITMAP_SourceFile, tagValue(path.c_str())}, {ui::BITMAP_Masking, 1}});
    ASSERT_NE(image, nullptr);
    // The width was not given in the tags, so a 2 here can only come from the file.
    uintptr_t width = 0;
    ASSERT_TRUE(ui::getAttr(ui::BITMAP_Width, image, &width));
    EXPECT_EQ(width, 2u);
    test::Canvas canvas(6, 4);
    // The ground is painted first, so that a transparent pixel can be told from one that was
    // overwritten with nothing.
    ui::fillBox(canvas.rastPort(), 3, {0, 0, 6, 4});
    // A picture of 2 x 1 in a box of 6 x 3 is centred: (6 - 2) / 2 = 2 across and (3 - 1) / 2 = 1
    // down. The red pixel lands on (2, 1) and the transparent one on (3, 1).
    draw(image, canvas, {0, 0, 6, 3});
    EXPECT_EQ(canvas.pixel(2, 1), RED) << "centred in the larger box";
    EXPECT_EQ(canvas.pixel(3, 1), canvas.penColor(3)) << "the transparent pixel shows what was there";
    ui::disposeObject(image);
}

TEST(BitmapImageTest, ABitmapWithAMaskPlaneIsDrawnThroughIt)
{
    auto picture = display::p96AllocBitMap(4, 1, 32, nullptr, display::RGBFB_A8R8G8B8);
    // All four pixels are opaque red, so gaps in the result can come only from the mask.
    for (int x = 0; x < 4; ++x)
        picture->pixelRow(0)[x] = RED;
    // 0xA0 is 1010 0000, with the leftmost pixel in the highest bit. The second byte fills the row
    // up to 16 bits.
    static const uint8_t MASK[2] = {0xA0, 0x00}; // pixels 0 and 2
    Object* image = make(ui::BITMAP_CLASS_NAME, {{ui::BITMAP_BitMap, tagValue(picture.get())}, {ui::BITMAP_Width, 4},
                                                {ui::BITMAP_Height, 1}, {ui::BITMAP_Masking, 1},
                                                {ui::BITMAP_MaskPlane, tagValue(MASK)}});
    test::Canvas canvas(4, 1);
    // The box is narrower than the picture. Centring would start at (2 - 4) / 2 = -1 and shift the
    // pattern, so the checks below also prove that it starts at 0.
    draw(image, canvas, {0, 0, 2, 1});
    EXPECT_EQ(canvas.pixel(0, 0), RED);
    EXPECT_EQ(canvas.pixel(1, 0), CLEAR);
    EXPECT_EQ(canvas.pixel(2, 0), RED) << "a smaller box: drawn from its corner at full size";
    EXPECT_EQ(canvas.pixel(3, 0), CLEAR);
    ui::disposeObject(image);
}

// A private class on bitmap.image as a program makes one: three words of its own taken from the
// tags at OM_NEW, everything else to bitmap.image.
struct PrivateWords {
    uint32_t bitmap;
    uint32_t width;
    uint32_t height;
};

TEST(BitmapImageTest, APrivateSubclassGetsItsTagsAndTheGroundPenOfItsLayout)
{
    // The dispatcher lets bitmap.image go first. At OM_NEW the object exists only after that call,
    // and its address is the result, not the object argument, so the private words are found
    // through made. Every other message just passes through.
    test::TestClass subclass(ui::findPublicClass(ui::BITMAP_CLASS_NAME), sizeof(PrivateWords),
                             [](ui::IClass* cls, Object* object, ui::Msg* message) -> uintptr_t {
                                 const uintptr_t made = ui::doSuperMethod(cls, object, message);
                                 // The result is 0 when bitmap.image refuses to make the object,
                                 // and then there is no instance data to write to.
                                 if (message->MethodID == ui::OM_NEW && made) {
                                     auto* words = static_cast<PrivateWords*>(
                                         ui::instData(cls, reinterpret_cast<Object*>(made)));
                                     const TagItem* tags = static_cast<ui::opSet*>(message)->ops_AttrList;
                                     // Reads a flat list up to TAG_DONE without following tags
                                     // that link or skip, which suits the plain array below.
                                     for (const TagItem* t = tags; t->ti_Tag != TAG_DONE; ++t)
                                         if (t->ti_Tag == ui::BITMAP_Width)
                                             words->width = static_cast<uint32_t>(t->ti_Data);
                                 }
                                 return made;
                             });
    auto picture = display::p96AllocBitMap(7, 5, 32, nullptr, display::RGBFB_A8R8G8B8);
    const TagItem tags[] = {{ui::BITMAP_BitMap, tagValue(picture.get())}, {ui::BITMAP_Width, 7},
                            {ui::BITMAP_Height, 5}, {TAG_DONE, 0}};
    Object* image = ui::newObject(subclass.get(), nullptr, tags);
    ASSERT_NE(image, nullptr);
    // Asked with the subclass, instData gives the subclass's own part of the object and not that
    // of bitmap.image.
    EXPECT_EQ(static_cast<PrivateWords*>(ui::instData(subclass.get(), image))->width, 7u);
    Object* row = make(ui::LAYOUT_CLASS_NAME, {{ui::LAYOUT_FillPen, 4}, {ui::LAYOUT_AddImage, tagValue(image)}});
    ui::LayoutLimits limits{};
    ui::layoutLimits(row, &limits, nullptr, nullptr);
    EXPECT_EQ(limits.MinWidth, 7) << "bitmap.image answers the size";
    // The layout has to be placed before the pen is read: the image was given no pen of its own,
    // and the 4 expected below is the row's fill pen.
    test::Canvas::place(row, {0, 0, 20, 10});
    uintptr_t pen = 0;
    ASSERT_TRUE(ui::getAttr(ui::IA_BGPen, image, &pen));
    EXPECT_EQ(pen, 4u);
    // Takes the image with it. This has to happen while the subclass and the picture still exist;
    // both are locals and go only at the end of the test.
    ui::disposeObject(row);
}

} // namespace

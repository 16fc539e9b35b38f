/*
 * Draws two whole trees of layouts, images and buttons onto a canvas and compares the pixels with
 * stored golden images. Helpers make the objects from tag lists, and the tests nest them into one
 * root layout. The pictures, masks and the backfill hook are handed over by address, so they are
 * locals of the test that live until after the tree is disposed of. Disposing of the root also
 * takes the objects added to it, which is why the tests do not dispose of those one by one.
 */
#include "Canvas.h"

#include "platform/display/Blit.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/classes/BevelImage.h"
#include "platform/ui/classes/BitmapImage.h"
#include "platform/ui/classes/ButtonGadget.h"
#include "platform/ui/classes/LabelImage.h"
#include "platform/ui/classes/LayoutGadget.h"
#include "platform/ui/classes/Look.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using test::make;
using test::tagValue;
using ui::Object;

// The two rows have opposite bits set, so repeating them down the area gives a checkerboard of
// single pixels.
const uint16_t HALF_TONE[2] = {0x5555, 0xAAAA};

Object* label(const char* text)
{
    return make(ui::LABEL_CLASS_NAME, {{ui::LABEL_Text, tagValue(text)}});
}

Object* row(std::initializer_list<TagItem> tags)
{
    return make(ui::LAYOUT_CLASS_NAME, tags);
}

Object* column(std::initializer_list<TagItem> tags)
{
    Object* made = make(ui::LAYOUT_CLASS_NAME, tags);
    // The orientation is set on the finished object because an initializer_list cannot be
    // extended. The children in the tags have been added by then, so the layout has to accept the
    // change with children in it.
    test::set(made, {{ui::LAYOUT_Orientation, ui::LAYOUT_ORIENT_VERT}});
    return made;
}

// A picture of the test's own: a disc of orange fading out at its rim, on nothing.
std::unique_ptr<display::BitMap> disc(int size)
{
    auto picture = display::p96AllocBitMap(size, size, 32, nullptr, display::RGBFB_A8R8G8B8);
    const double radius = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the 0.5, which keeps the disc symmetrical
            // for even sizes.
            const double dx = x + 0.5 - radius;
            const double dy = y + 0.5 - radius;
            // The distance inside the rim: positive within the disc, negative outside it.
            const double edge = radius - std::sqrt(dx * dx + dy * dy);
            // Alpha climbs by 128 a pixel, so the disc is opaque from about two pixels inside the
            // rim. For size 40, pixel (20, 0) lies 0.49 inside and gets 63, while the corner (0,
            // 0) lies 7.6 outside and is clamped to 0.
            const auto alpha = static_cast<uint32_t>(std::clamp(edge * 128.0, 0.0, 255.0));
            // The colour is stored at full strength whatever the alpha, not multiplied by it; even
            // wholly transparent pixels carry it.
            picture->pixelRow(y)[x] = alpha << 24 | 0xE08020;
        }
    return picture;
}

// One bit for every pixel that is not wholly transparent, as a program makes a picture's mask.
std::vector<uint8_t> maskOf(const display::BitMap& picture)
{
    // Mask rows are padded to whole 16-bit words: 40 pixels take (40 + 15) / 16 * 2 = 6 bytes, 20
    // pixels take 4.
    const int rowBytes = (picture.width() + 15) / 16 * 2;
    std::vector<uint8_t> mask(static_cast<size_t>(rowBytes * picture.height()));
    // The leftmost pixel is the highest bit of its byte, so x = 10 sets 0x20 in byte 1 of the row.
    // Any alpha above 0 counts, so the faint rim is in the mask too.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelRow(y)[x] >> 24)
                mask[static_cast<size_t>(y * rowBytes + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    return mask;
}

// A tile of two greens and a brown diagonal, and a backfill that lays it like wallpaper from the
// layer's origin.
struct Wallpaper {
    std::unique_ptr<display::BitMap> tile = display::p96AllocBitMap(12, 12, 32, nullptr, display::RGBFB_A8R8G8B8);
    // The hook keeps this object's address, so a Wallpaper must stay where it was made and outlive
    // the layout that uses it.
    ui::Hook hook{fill, nullptr, this};

    Wallpaper()
    {
        // The diagonal wins over the greens. Elsewhere the tile is four blocks of 6 x 6,
        // alternating by the parity of the block numbers: (7, 2) gives 1 + 0, odd, and so the
        // darker green.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                tile->pixelRow(y)[x] = x == y ? 0xFF805020 : ((x / 6 + y / 6) % 2 ? 0xFF60A060 : 0xFF80C080);
    }

    // Static, since a hook calls a plain function; the tile is reached through h_Data. The bounds
    // say where to paint in the rastport's bitmap, and the offsets say which point of the
    // wallpaper falls on their top left corner.
    static uintptr_t fill(ui::Hook* hook, void* object, void* raw)
    {
        const auto& self = *static_cast<Wallpaper*>(hook->h_Data);
        auto* rastPort = static_cast<display::RastPort*>(object);
        const auto& message = *static_cast<ui::BackFillMessage*>(raw);
        const int tw = self.tile->width();
        const int th = self.tile->height();
        // MaxX and MaxY belong to the area, hence <= here and the + 1 in the width below.
        for (int y = message.Bounds.MinY; y <= message.Bounds.MaxY; ++y) {
            // Wrapping by the offset rather than from the bounds makes separately filled pieces
            // join without a seam. The offset must not be negative, as % would then give a
            // negative row.
            const int sy = (message.OffsetY + y - message.Bounds.MinY) % th;
            for (int x = message.Bounds.MinX; x <= message.Bounds.MaxX;) {
                const int sx = (message.OffsetX + x - message.Bounds.MinX) % tw;
                // Each run ends at the tile's edge or the area's, whichever comes first. With
                // OffsetX 5 and x from 0 to 19 the runs are 7, 12 and 1 pixels wide. A run is at
                // least 1, so the loop moves on.
                const int width = std::min(tw - sx, message.Bounds.MaxX - x + 1);
                display::BlitArgs blit;
                blit.source = self.tile.get();
                blit.srcX = sx;
                blit.srcY = sy;
                blit.dest = rastPort->bitMap;
                blit.destX = x;
                blit.destY = y;
                blit.width = width;
                blit.height = 1;
                display::bltBitMap(blit);
                x += width;
            }
        }
        return 0;
    }
};

// CHILD_ tags apply to the child added just before them, so their order matters. The weights of 0
// keep the label at its natural size; otherwise it would fill the frame and the centring would not
// show.
Object* framed(uint32_t style, const char* name)
{
    return row({{ui::LAYOUT_BevelStyle, style}, {ui::LAYOUT_HorizAlignment, ui::LALIGN_CENTER},
                {ui::LAYOUT_VertAlignment, ui::LALIGN_CENTER}, {ui::LAYOUT_AddImage, tagValue(label(name))},
                {ui::CHILD_WeightedWidth, 0}, {ui::CHILD_WeightedHeight, 0}});
}

TEST(GalleryTest, EveryBevelACaptionAFillPatternAndATiledBackfill)
{
    Wallpaper wallpaper;
    auto picture = disc(40);
    const std::vector<uint8_t> mask = maskOf(*picture);
    Object* bevels = row({{ui::LAYOUT_EvenSize, 1}});
    const std::pair<uint32_t, const char*> styles[] = {{ui::BVS_THIN, "Thin"},   {ui::BVS_BUTTON, "Button"},
                                                       {ui::BVS_GROUP, "Group"}, {ui::BVS_FIELD, "Field"},
                                                       {ui::BVS_PANEL, "Panel"}, {ui::BVS_NONE, "None"}};
    // Child and minimum height go in the same call, as CHILD_MinHeight needs the child it follows.
    for (const auto& [style, name] : styles)
        test::set(bevels, {{ui::LAYOUT_AddChild, tagValue(framed(style, name))}, {ui::CHILD_MinHeight, 40}});
    Object* grounds = row({
        {ui::LAYOUT_AddChild, tagValue(row({{ui::LAYOUT_FillPen, 3}, {ui::LAYOUT_FillPattern, tagValue(HALF_TONE)},
                                            {ui::LAYOUT_SpaceOuter, 1}, {ui::LAYOUT_AddImage, tagValue(label("Fill pattern"))}}))},
        {ui::LAYOUT_AddImage, tagValue(make(ui::BEVEL_CLASS_NAME, {{ui::BEVEL_Style, ui::BVS_SBAR_VERT}}))},
        {ui::LAYOUT_AddChild, tagValue(row({{ui::GA_BackFill, tagValue(&wallpaper.hook)}, {ui::LAYOUT_SpaceOuter, 1},
                                            {ui::LAYOUT_AddImage, tagValue(label("Tiled backfill"))},
                                            {ui::CHILD_WeightedWidth, 0}, {ui::CHILD_WeightedHeight, 0}}))},
    });
    Object* picturePart = make(ui::BITMAP_CLASS_NAME, {{ui::BITMAP_BitMap, tagValue(picture.get())}, {ui::BITMAP_Width, 40},
                                                       {ui::BITMAP_Height, 40}, {ui::BITMAP_Masking, 1},
                                                       {ui::BITMAP_MaskPlane, tagValue(mask.data())}});
    // CHILD_Label belongs to the two-line label and the weight of 0 to the picture, each following
    // the child it is meant for.
    Object* group = row({{ui::LAYOUT_BevelStyle, ui::BVS_GROUP}, {ui::LAYOUT_Label, tagValue("Caption")},
                         {ui::LAYOUT_AddImage, tagValue(label("Two lines\nof a label"))},
                         {ui::CHILD_Label, tagValue(label("Label:"))},
                         {ui::LAYOUT_AddImage, tagValue(picturePart)}, {ui::CHILD_WeightedWidth, 0}});
    // The minimum height of 60 is for the grounds, and the height weight of 0 keeps the bar from
    // taking a share of the spare height.
    Object* root = column({{ui::LAYOUT_SpaceOuter, 1}, {ui::LAYOUT_AddChild, tagValue(bevels)},
                           {ui::LAYOUT_AddChild, tagValue(grounds)}, {ui::CHILD_MinHeight, 60},
                           {ui::LAYOUT_AddImage, tagValue(make(ui::BEVEL_CLASS_NAME, {{ui::BEVEL_Style, ui::BVS_SBAR_HORIZ}}))},
                           {ui::CHILD_WeightedHeight, 0},
                           {ui::LAYOUT_AddChild, tagValue(group)}});
    test::Canvas canvas(520, 240);
    canvas.show(root, {0, 0, 520, 240});
    // Called between drawing and comparing, so the golden image is matched against the canvas as
    // this call leaves it.
    EXPECT_TRUE(ui::rethinkLayout(root, nullptr, nullptr, false));
    test::expectMatchesGolden(canvas.bitMap(), "layout-gallery");
    ui::disposeObject(root);
}

Object* button(std::initializer_list<TagItem> tags)
{
    return make(ui::BUTTON_CLASS_NAME, tags);
}

TEST(GalleryTest, ButtonsInEveryForm)
{
    auto picture = disc(20);
    const std::vector<uint8_t> mask = maskOf(*picture);
    // Made on its own and kept in a variable, because the button that shows it does not take it
    // over: the test disposes of it at the end.
    Object* image = make(ui::BITMAP_CLASS_NAME, {{ui::BITMAP_BitMap, tagValue(picture.get())}, {ui::BITMAP_Width, 20},
                                                {ui::BITMAP_Height, 20}, {ui::BITMAP_Masking, 1},
                                                {ui::BITMAP_MaskPlane, tagValue(mask.data())}});
    // The middle button names no justification and so shows the default one.
    Object* texts = row({{ui::LAYOUT_AddChild, tagValue(button({{ui::GA_Text, tagValue("Left")}, {ui::BUTTON_Justification, ui::BCJ_LEFT}}))},
                         {ui::LAYOUT_AddChild, tagValue(button({{ui::GA_Text, tagValue("Centre")}}))},
                         {ui::LAYOUT_AddChild, tagValue(button({{ui::GA_Text, tagValue("Right")}, {ui::BUTTON_Justification, ui::BCJ_RIGHT}}))}});
    Object* glyphs = row({{ui::LAYOUT_EvenSize, 1}});
    for (uintptr_t glyph : {ui::BAG_POPFILE, ui::BAG_POPDRAWER, ui::BAG_POPFONT, ui::BAG_CHECKBOX, ui::BAG_UPARROW,
                            ui::BAG_DNARROW, ui::BAG_RTARROW, ui::BAG_LFARROW, ui::BAG_POPTIME, ui::BAG_POPSCREEN})
        test::set(glyphs, {{ui::LAYOUT_AddChild, tagValue(button({{ui::BUTTON_AutoButton, glyph}}))}});
    Object* states = row({{ui::LAYOUT_EvenSize, 1},
                          {ui::LAYOUT_AddChild, tagValue(button({{ui::BUTTON_Integer, 1200}}))},
                          {ui::LAYOUT_AddChild, tagValue(button({{ui::GA_Image, tagValue(image)}}))},
                          {ui::LAYOUT_AddChild, tagValue(button({{ui::GA_Text, tagValue("Pressed")}, {ui::GA_Selected, 1}}))},
                          {ui::LAYOUT_AddChild, tagValue(button({{ui::GA_Text, tagValue("Disabled")}, {ui::GA_Disabled, 1}}))},
                          {ui::LAYOUT_AddChild, tagValue(button({{ui::GA_Text, tagValue("Read-only")}, {ui::GA_ReadOnly, 1}}))}});
    Object* bevels = row({{ui::LAYOUT_EvenSize, 1},
                          {ui::LAYOUT_AddChild, tagValue(button({{ui::GA_Text, tagValue("No frame")}, {ui::BUTTON_BevelStyle, ui::BVS_NONE}}))},
                          {ui::LAYOUT_AddChild, tagValue(button({{ui::GA_Text, tagValue("Thin")}, {ui::BUTTON_BevelStyle, ui::BVS_THIN}}))},
                          {ui::LAYOUT_AddChild, tagValue(button({{ui::GA_Text, tagValue("Button")}, {ui::BUTTON_BevelStyle, ui::BVS_BUTTON}}))},
                          {ui::LAYOUT_AddChild, tagValue(button({{ui::GA_Text, tagValue("Group")}, {ui::BUTTON_BevelStyle, ui::BVS_GROUP}}))}});
    Object* root = column({{ui::LAYOUT_SpaceOuter, 1}, {ui::LAYOUT_AddChild, tagValue(texts)},
                           {ui::LAYOUT_AddChild, tagValue(glyphs)}, {ui::LAYOUT_AddChild, tagValue(states)},
                           {ui::LAYOUT_AddChild, tagValue(bevels)}});
    test::Canvas canvas(520, 200);
    canvas.show(root, {0, 0, 520, 200});
    test::expectMatchesGolden(canvas.bitMap(), "buttons");
    ui::disposeObject(root);
    // Comes after the root, whose button refers to this image until it is gone.
    ui::disposeObject(image);
}

} // namespace

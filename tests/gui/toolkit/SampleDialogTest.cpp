/*
 * Draws one dialog made of several toolkit gadgets and compares the result with the golden image
 * sample-dialog. The test first writes two discs as PNG files, then builds a vertical layout over
 * a tiled back fill: a field, a row of buttons, and a framed group holding a label and a picture.
 * The canvas is shown the finished root object, so the children are added before that call.
 */
#include "tests/platform/ui/classes/Canvas.h"

#include "gui/toolkit/GuiClasses.h"
#include "gui/toolkit/PrivateImage.h"
#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/ReActionButton.h"
#include "gui/toolkit/ReActionField.h"
#include "gui/toolkit/ReActionLabel.h"
#include "gui/toolkit/ReActionLayout.h"
#include "gui/toolkit/TiledBackFill.h"
#include "platform/Dos.h"
#include "platform/display/PngWriter.h"
#include "tests/TemporaryDirectory.h"
#include "tests/gui/toolkit/TestScreen.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// A disc of orange fading out at its rim, on nothing, as a PNG file with its alpha channel.
void writeDisc(const std::string& path, int size)
{
    auto picture = display::p96AllocBitMap(size, size, 32, nullptr, display::RGBFB_A8R8G8B8);
    const double radius = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - radius;
            const double dy = y + 0.5 - radius;
            // Distance from the pixel's centre in to the rim, negative outside the disc. Alpha
            // rises by 128 per pixel of it and is clamped, so the rim fades over about two pixels.
            // With size 20, pixel (0, 10) lies 9.51 from the centre, which leaves 0.49 and an
            // alpha of 62; the corner (0, 0) gets 0.
            const double edge = radius - std::sqrt(dx * dx + dy * dy);
            const auto alpha = static_cast<uint32_t>(std::clamp(edge * 128.0, 0.0, 255.0));
            picture->pixelRow(y)[x] = alpha << 24 | 0xE08020;
        }
    ASSERT_TRUE(display::writePng(*picture, path));
}

} // namespace

TEST(SampleDialogTest, ATiledDialogWithAFieldTextButtonsGlyphsAndPictures)
{
    // Locals are destroyed in reverse order, so the directory outlives the images loaded from it,
    // and the screen outlives the back fill and the canvas.
    TemporaryDirectory directory;
    writeDisc(directory.path() + "/small.png", 20);
    writeDisc(directory.path() + "/large.png", 40);
    GuiClasses classes;
    test::TestScreen screen;
    TiledBackFill backFill(ZEL_DATA_DIR "/Data/Backfills/Banner.png", screen.video());

    auto root = ReActionLayout::create(backFill);
    root->setOrientation(ReActionLayout::VERTICAL);
    root->setSpaceOuter(true);

    auto field = ReActionField::create("Treasury:");
    field->setInteger(int32_t{1200});
    field->setDomainString("888888");
    root->add(field);
    root->setChildWeightedHeight(field, 0);

    auto buttons = ReActionLayout::create();
    buttons->setEvenSize(true);
    auto attack = ReActionButton::create(std::string("Attack"));
    auto previous = ReActionButton::create(ReActionButton::LEFT_ARROW);
    auto next = ReActionButton::create(ReActionButton::RIGHT_ARROW);
    auto picture = ReActionButton::create(
        std::shared_ptr<ReActionImage>(ReActionBitMap::create(PrivateImage::create(directory.path() + "/small.png"))));
    for (const std::shared_ptr<ReActionButton>& button : {attack, previous, next, picture})
        buttons->add(button);
    root->add(buttons);
    root->setChildWeightedHeight(buttons, 0);

    auto pictures = ReActionLayout::create();
    pictures->setBevelStyle(ReActionLayout::GROUP_FRAME);
    pictures->setHorizontalAlignment(ReActionLayout::CENTRE);
    pictures->setVerticalAlignment(ReActionLayout::CENTRE);
    pictures->add(ReActionLabel::create("A picture over\nits background pen"));
    pictures->add(ReActionBitMap::create(PrivateImage::create(directory.path() + "/large.png")));
    root->add(pictures);

    test::Canvas canvas(320, 200);
    canvas.show(root->getObject(), {0, 0, 320, 200});
    test::expectMatchesGolden(canvas.bitMap(), "sample-dialog");
}

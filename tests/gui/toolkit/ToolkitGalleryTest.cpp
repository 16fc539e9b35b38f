/*
 * Compares a settled capture of the demo's toolkit scene with a golden image, then clicks its OK
 * gadget and expects the scene to report the press once it has handled its input.
 */
#include "tools/zel-gui-demo/ToolkitScene.h"

#include "platform/display/BitMap.h"
#include "platform/ui/GuiLibraries.h"
#include "platform/ui/testing/Headless.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

// The demo's toolkit scene, as the tool shows it.
TEST(ToolkitGalleryTest, TheGalleryShowsEveryWrapperAndItsOkReachesTheListener)
{
    ui::GuiLibraries libraries;
    ui::testing::Headless headless;
    demo::ToolkitScene scene(headless.screen());
    ASSERT_TRUE(scene.isOpen());
    headless.settle();
    const auto shown = headless.capture();
    ASSERT_TRUE(shown);
    test::expectMatchesGolden(*shown, "toolkit-gallery");

    // Rules out a flag that is set from the start.
    scene.handleInput();
    EXPECT_FALSE(scene.okPressed());
    ASSERT_TRUE(headless.clickGadget(scene.getIntuitionWindow(), scene.getOkId()));
    scene.handleInput();
    EXPECT_TRUE(scene.okPressed());
}

/*
 * Checks how a pointer object made from a bitmap turns into the ARGB image for a screen, and which
 * pointer a window shows. diagonalPicture() supplies a known pattern, newPointer() wraps its
 * bitmap in an object, and pointerImage() yields the pixels and hot spot to compare. The bitmap is
 * passed as a bare address, so the tests keep the picture until the object is disposed of.
 */
#include "platform/ui/pointers/PointerClass.h"

#include "platform/display/BitMap.h"
#include "platform/display/Picture.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/testing/Headless.h"
#include "tests/Watchdog.h"
#include "tools/zel-ilbm/IlbmWriter.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

// A 16 x 16 picture of 2 planes: pen (x + y) % 4.
std::unique_ptr<display::Picture> diagonalPicture()
{
    auto pens = display::allocBitMap(16, 16, 2);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pens->penRow(y)[x] = static_cast<uint8_t>((x + y) % 4);
    // The palette only completes the file: the expected pixels come from the screen's
    // POINTER_COLORS, not from these colours.
    const auto bytes = ilbm::encodeIlbm(*pens, {0x111111, 0x222222, 0x333333, 0x444444});
    return display::decodePicture(bytes.data(), bytes.size()).picture;
}

Object* newPointer(display::BitMap* bitMap, int16_t xOffset, int16_t yOffset, uint32_t wordWidth)
{
    // The offsets are widened with their sign, so -8 is still -8 when the tag value is narrowed
    // again. The word width counts units of 16 pixels, which makes it 1 for the 16-pixel picture.
    const TagItem tags[] = {{POINTERA_BitMap, reinterpret_cast<uintptr_t>(bitMap)},
        {POINTERA_XOffset, static_cast<uintptr_t>(static_cast<intptr_t>(xOffset))},
        {POINTERA_YOffset, static_cast<uintptr_t>(static_cast<intptr_t>(yOffset))}, {POINTERA_WordWidth, wordWidth},
        {POINTERA_XResolution, POINTERXRESN_SCREENRES}, {POINTERA_YResolution, POINTERYRESN_SCREENRES},
        {TAG_DONE, 0}};
    return newObject(nullptr, POINTER_CLASS_NAME, tags);
}

class PointerClassTest : public ::testing::Test {
protected:
    Watchdog watchdog;
    testing::Headless headless;
};

TEST_F(PointerClassTest, ATwoPlanePictureShowsInThePointerPensWithPenZeroClear)
{
    const auto picture = diagonalPicture();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->header.bmh_Depth, 2);
    Object* pointer = newPointer(picture->bitMap.get(), -8, -8, 1);
    ASSERT_NE(pointer, nullptr);
    const PointerImage image = pointerImage(pointer, headless.screen());
    ASSERT_NE(image.pixels, nullptr);
    // The offset tells where the image lies from the hot spot, so -8 puts the hot spot 8 pixels
    // into the image.
    EXPECT_EQ(image.hotX, 8);
    EXPECT_EQ(image.hotY, 8);
    // Pen 0 is fully transparent, and pens 1 to 3 take colours 0 to 2 with full alpha. At x 3, y 2
    // the pen is 5 % 4 = 1, so POINTER_COLORS[0] is expected.
    const uint32_t expected[4] = {0, 0xFF000000 | testing::POINTER_COLORS[0], 0xFF000000 | testing::POINTER_COLORS[1],
        0xFF000000 | testing::POINTER_COLORS[2]};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(image.pixels->pixelRow(y)[x], expected[(x + y) % 4]) << x << "," << y;
    uintptr_t wordWidth = 0;
    ASSERT_TRUE(getAttr(POINTERA_WordWidth, pointer, &wordWidth));
    EXPECT_EQ(wordWidth, 1u);
    disposeObject(pointer);
}

TEST_F(PointerClassTest, TheLayersOwnPointersUseOnlyThePointerPens)
{
    struct Case {
        const char* name;
        PointerImage image;
    };
    // A null object asks for the normal pointer.
    Case cases[] = {{"normal", pointerImage(nullptr, headless.screen())}, {"busy", busyPointerImage(headless.screen())}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.image.pixels, nullptr);
        EXPECT_EQ(c.image.pixels->width(), 16);
        EXPECT_EQ(c.image.pixels->height(), 16);
        int clear = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint32_t argb = c.image.pixels->pixelRow(y)[x];
                clear += argb == 0;
                const bool pointerPen = argb == 0 || argb == (0xFF000000 | testing::POINTER_COLORS[0])
                    || argb == (0xFF000000 | testing::POINTER_COLORS[1]) || argb == (0xFF000000 | testing::POINTER_COLORS[2]);
                EXPECT_TRUE(pointerPen) << x << "," << y;
            }
        // Of the 16 x 16 = 256 pixels some must be clear and some not, which rules out both an
        // invisible pointer and a solid square.
        EXPECT_GT(clear, 0);
        EXPECT_LT(clear, 256);
    }
}

TEST_F(PointerClassTest, AWindowShowsThePointerItIsGiven)
{
    const auto picture = diagonalPicture();
    Object* pointer = newPointer(picture->bitMap.get(), 0, 0, 1);
    const TagItem tags[] = {{WA_PubScreen, reinterpret_cast<uintptr_t>(headless.screen())}, {WA_Width, 200},
        {WA_Height, 100}, {WA_Activate, 1}, {TAG_DONE, 0}};
    Window* window = openWindowTagList(tags);
    ASSERT_NE(window, nullptr);
    headless.settle();
    // No pointer has been set yet, and a null object stands for the layer's own.
    EXPECT_EQ(headless.shownPointer().object, nullptr);
    setWindowPointer(window, pointer);
    headless.settle();
    EXPECT_EQ(headless.shownPointer().object, pointer);
    const PointerImage image = pointerImage(pointer, headless.screen());
    EXPECT_EQ(image.hotX, 0);
    EXPECT_EQ(image.hotY, 0);
    // The window gives the pointer up before the object is disposed of, so nothing shown still
    // refers to it.
    setWindowPointer(window, nullptr);
    closeWindow(window);
    disposeObject(pointer);
}

} // namespace
} // namespace ui

// The pointers the layer hands a display backend to show (the SDL backend makes colour cursors of
// them): the active window's, given again only when it changes.

#include "platform/display/BitMap.h"
#include "platform/display/HeadlessBackend.h"
#include "platform/display/Picture.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/Screen.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/pointers/PointerClass.h"
#include "platform/ui/testing/Headless.h"
#include "tests/Watchdog.h"
#include "tests/support/GoldenImage.h"
#include "tools/zel-ilbm/IlbmWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ui {
namespace {

using namespace std::chrono_literals;

// A copy of one pointer picture with its pixels row after row. The height needs no field: it
// follows from the number of pixels and the width.
struct ShownPicture {
    std::vector<uint32_t> pixels;
    int width = 0;
    int hotX = 0;
    int hotY = 0;

    bool operator==(const ShownPicture&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages. Four pixels
// keep those messages short, so two pictures that differ further on can print alike.
void PrintTo(const ShownPicture& shown, std::ostream* out)
{
    *out << shown.width << " wide, hot spot " << shown.hotX << "," << shown.hotY << ", first pixels";
    for (size_t i = 0; i < shown.pixels.size() && i < 4; ++i)
        *out << " " << std::hex << shown.pixels[i] << std::dec;
}

// Copies the pixels, so a recorded picture stays as it was when the bitmap later changes or goes
// away.
ShownPicture shownPicture(const display::BitMap& picture, int hotX, int hotY)
{
    ShownPicture shown{{}, picture.width(), hotX, hotY};
    for (int y = 0; y < picture.height(); ++y)
        shown.pixels.insert(shown.pixels.end(), picture.pixelRow(y), picture.pixelRow(y) + picture.width());
    return shown;
}

// Needs an image whose pixels are not null.
ShownPicture shownPicture(const PointerImage& image)
{
    return shownPicture(*image.pixels, image.hotX, image.hotY);
}

// A headless backend that notes every pointer it is given.
class PointerRecorder : public display::HeadlessBackend {
public:
    // The list is static because the backend is made inside the factory, where a test has no hold
    // on the object. The tests in this process therefore share it.
    static std::vector<ShownPicture>& shown()
    {
        static std::vector<ShownPicture> s_shown;
        return s_shown;
    }
    void showPointer(display::Surface& /*surface*/, const display::BitMap& picture, int hotX, int hotY) override
    {
        shown().push_back(shownPicture(picture, hotX, hotY));
    }
};

ui::testing::Headless::Options recordingPointers()
{
    // Runs before Headless is built from these options, so what the opening screen shows is kept
    // and the pictures of an earlier test are not.
    PointerRecorder::shown().clear();
    ui::testing::Headless::Options options;
    options.factory = [] { return std::make_unique<PointerRecorder>(); };
    return options;
}

// A 16 x 16 picture of 2 planes: pen (x + y) % 4.
std::unique_ptr<display::Picture> diagonalPicture()
{
    auto pens = display::allocBitMap(16, 16, 2);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pens->penRow(y)[x] = static_cast<uint8_t>((x + y) % 4);
    // Encoding and decoding again gives a display::Picture, which holds its own bitmap. The four
    // colours match the four pens that two planes can hold.
    const auto bytes = ilbm::encodeIlbm(*pens, {0x111111, 0x222222, 0x333333, 0x444444});
    return display::decodePicture(bytes.data(), bytes.size()).picture;
}

class ShownPointerTest : public ::testing::Test {
protected:
    // Declared first, so it is already there while headless starts and still there while it shuts
    // down.
    Watchdog watchdog;
    ui::testing::Headless headless{recordingPointers()};
};

TEST_F(ShownPointerTest, TheNormalArrowIsTheGoldenPointer)
{
    const PointerImage arrow = pointerImage(nullptr, headless.screen());
    ASSERT_NE(arrow.pixels, nullptr);
    // The Xvfb test compares the X server's pointer with this picture.
    test::expectMatchesGolden(*arrow.pixels, "pointer-arrow", {.channelTolerance = 0});
    EXPECT_EQ(arrow.hotX, 0);
    EXPECT_EQ(arrow.hotY, 0);
}

TEST_F(ShownPointerTest, TheBackendIsGivenTheActiveWindowsPointerWhenItChanges)
{
    const auto picture = diagonalPicture();
    ASSERT_NE(picture, nullptr);
    // The offsets are the hot spot negated: -8 and -3 give 8 and 3, as asserted below. The picture
    // is passed by address and has to outlive the pointer object.
    const TagItem pointerTags[] = {{POINTERA_BitMap, reinterpret_cast<uintptr_t>(picture->bitMap.get())},
        {POINTERA_XOffset, static_cast<uintptr_t>(-8)}, {POINTERA_YOffset, static_cast<uintptr_t>(-3)},
        {POINTERA_WordWidth, 1}, {TAG_DONE, 0}};
    Object* pointer = newObject(nullptr, POINTER_CLASS_NAME, pointerTags);
    ASSERT_NE(pointer, nullptr);
    const TagItem windowTags[] = {{WA_PubScreen, reinterpret_cast<uintptr_t>(headless.screen())}, {WA_Width, 200},
        {WA_Height, 100}, {WA_Activate, 1}, {TAG_DONE, 0}};
    Window* window = nullptr;
    // Takes window by reference, since it is still null here and the first step sets it. With
    // WA_PointerDelay the clock comes only after a wait: nothing at once, but within 0.6 s.
    const auto busy = [&window](uintptr_t on) {
        const TagItem tags[] = {{WA_BusyPointer, on}, {WA_PointerDelay, 1}, {TAG_DONE, 0}};
        setWindowAttrs(window, tags);
    };
    const ShownPicture arrow = shownPicture(pointerImage(nullptr, headless.screen()));
    const ShownPicture diagonal = shownPicture(pointerImage(pointer, headless.screen()));
    const ShownPicture clock = shownPicture(busyPointerImage(headless.screen()));
    ASSERT_EQ(diagonal.hotX, 8);
    ASSERT_EQ(diagonal.hotY, 3);

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<ShownPicture> given; // what the backend is given by the step
    };
    // The steps build on each other and must keep their order. Opening gives nothing because the
    // arrow is already shown, and closing gives nothing because the step before has brought the
    // arrow back.
    const Step steps[] = {
        {"a window opens with the normal pointer", [&] { window = openWindowTagList(windowTags); }, {}},
        {"its pointer is set", [&] { setWindowPointer(window, pointer); }, {diagonal}},
        {"time passes", [&] { headless.advance(1s); }, {}},
        {"the same pointer is set again", [&] { setWindowPointer(window, pointer); }, {}},
        {"it turns busy", [&] { busy(1); }, {}},
        {"it is busy for 0.6 s", [&] { headless.advance(600ms); }, {clock}},
        {"it is no longer busy", [&] { busy(0); }, {diagonal}},
        {"the normal pointer is set", [&] { setWindowPointer(window, nullptr); }, {arrow}},
        {"the window closes", [&] { closeWindow(window); }, {}},
    };
    // Lets the opening screen's pointer reach the backend before the first check.
    headless.settle();
    ASSERT_EQ(PointerRecorder::shown(), std::vector<ShownPicture>{arrow}) << "when the screen opened";
    for (const Step& step : steps) {
        // Leaves in the list only what this step causes.
        PointerRecorder::shown().clear();
        step.act();
        headless.settle();
        EXPECT_EQ(PointerRecorder::shown(), step.given) << step.what;
        // The later steps need the window. Leaving the loop instead of the test still disposes of
        // the pointer.
        if (!window)
            break;
    }
    disposeObject(pointer);
}

TEST_F(ShownPointerTest, TheBackendIsGivenThePointerAgainInNewColoursOfItsPens)
{
    const ShownPicture before = shownPicture(pointerImage(nullptr, headless.screen()));
    // Gets the opening pointer out of the way, so that it isn't counted for the first pen.
    headless.settle();
    struct Step {
        uint32_t pen;
        bool givenAgain;
    };
    // Pens 17 and 19 colour the arrow; their neighbours 16 and 20 do not, so changing them must
    // not send it again.
    const Step steps[] = {{17, true}, {19, true}, {16, false}, {20, false}};
    for (const Step& step : steps) {
        PointerRecorder::shown().clear();
        setRGB32(&headless.screen()->ViewPort, step.pen, 0x12345678, 0x9ABCDEF0, 0x0FEDCBA9);
        headless.settle();
        // The expected picture is made after the colour change, as pointerImage uses the screen's
        // present colours.
        if (step.givenAgain)
            EXPECT_EQ(PointerRecorder::shown(), std::vector{shownPicture(pointerImage(nullptr, headless.screen()))})
                << "pen " << step.pen;
        else
            EXPECT_EQ(PointerRecorder::shown(), std::vector<ShownPicture>{}) << "pen " << step.pen;
    }
    // Shows that the new colours did reach the picture; the comparisons above would also hold for
    // an arrow that never changed.
    EXPECT_NE(shownPicture(pointerImage(nullptr, headless.screen())), before);
}

} // namespace
} // namespace ui

/*
 * Checks how a gadget wrapper draws, sets attributes and becomes active through the window it was
 * given. A test class placed over gadgetclass notes each render and set message with the window
 * named in its gadget info, then passes it on, so the gadget behaves as usual. A test opens the
 * window, which also adds the gadget, then calls setWindow and clears the notes before the step it
 * looks at. With no open window, drawing and activating do nothing, while asking for the render
 * area throws.
 */
#include "tests/gui/toolkit/TestObjects.h"

#include "gui/toolkit/RenderArea.h"
#include "gui/toolkit/no_window.h"

#include "platform/display/RastPort.h"
#include "platform/ui/intuition/Window.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/CallRecorder.h"
#include "platform/ui/testing/Headless.h"
#include "tests/platform/ui/boopsi/TestClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using test::TestGadget;
using test::TestWindow;
using ui::testing::CallRecorder;

namespace {

// What a gadget's class was sent while it was in a window.
struct Seen {
    uint32_t method;
    // Filled for GM_RENDER; for OM_SET it is left at 0 and has no meaning.
    int32_t redrawMode;
    // Null when the message came without gadget info, that is, without a window to draw in.
    ui::Window* window;
};

// A gadget at 10, 20 of 30 by 40 pixels in a window on a headless screen.
class GadgetInWindowTest : public ::testing::Test {
protected:
    GadgetInWindowTest()
        : windowTags{{ui::WA_PubScreen, reinterpret_cast<uintptr_t>(headless.screen())},
                     {ui::WA_Width, 300},
                     {ui::WA_Height, 200},
                     {TAG_END, 0}}
        , window("window.class", windowTags)
    {
        // Goes through OM_SET, so it is noted in seen. This is one reason why the tests clear that
        // list first.
        gadget.setAttrs({{ui::GA_Left, 10}, {ui::GA_Top, 20}, {ui::GA_Width, 30}, {ui::GA_Height, 40}});
    }
    ~GadgetInWindowTest() override { close(); }

    ui::Window* open()
    {
        ui::Msg message{ui::WM_OPEN};
        auto* opened = reinterpret_cast<ui::Window*>(ui::doMethod(window.getObject(), &message));
        // The gadget is added only if the window opened. Callers check the returned pointer, which
        // is null on failure.
        if (opened)
            ui::addGadget(opened, gadget.getObject());
        return opened;
    }
    void close()
    {
        // Also sent when the window is not open: a test may have closed it already before the
        // destructor does so again.
        ui::Msg message{ui::WM_CLOSE};
        ui::doMethod(window.getObject(), &message);
    }

    ui::testing::Headless headless;
    std::vector<Seen> seen;
    // The handler writes to seen, which is declared above it and so outlives it. Passing the
    // message on to the superclass keeps the box and the disabled state working.
    test::TestClass gadgetClass{"gadgetclass", 0, [this](ui::IClass* cls, ui::Object* object, ui::Msg* message) {
        if (message->MethodID == ui::GM_RENDER) {
            auto* render = static_cast<ui::gpRender*>(message);
            seen.push_back({ui::GM_RENDER, render->gpr_Redraw, render->gpr_GInfo ? render->gpr_GInfo->gi_Window : nullptr});
        } else if (message->MethodID == ui::OM_SET) {
            auto* set = static_cast<ui::opSet*>(message);
            seen.push_back({ui::OM_SET, 0, set->ops_GInfo ? set->ops_GInfo->gi_Window : nullptr});
        }
        return ui::doSuperMethod(cls, object, message);
    }};
    // Must stay above the window, whose constructor reads these tags. The gadget comes after its
    // class, so it is destroyed before the class goes.
    TagItem windowTags[4];
    TestWindow window;
    TestGadget gadget{gadgetClass.get()};
};

} // namespace

TEST_F(GadgetInWindowTest, RenderSendsItsModeThroughTheOpenWindow)
{
    ui::Window* opened = open();
    ASSERT_NE(opened, nullptr);
    gadget.setWindow(&window);
    // Drops the messages from set-up, so the three entries counted below belong to the three
    // calls.
    seen.clear();
    gadget.render(ui::GREDRAW_UPDATE);
    gadget.refresh();
    gadget.redraw();
    ASSERT_EQ(seen.size(), 3u);
    // The expected modes as plain numbers: refresh sends the same mode as the explicit
    // GREDRAW_UPDATE, 2, and redraw sends 1.
    const int32_t modes[] = {2, 2, 1};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].method, ui::GM_RENDER);
        EXPECT_EQ(seen[i].redrawMode, modes[i]);
        EXPECT_EQ(seen[i].window, opened);
    }
}

TEST_F(GadgetInWindowTest, AttributesReachTheGadgetWithItsOpenWindow)
{
    ui::Window* opened = open();
    ASSERT_NE(opened, nullptr);
    gadget.setWindow(&window);
    seen.clear();
    gadget.setAttrs({{ui::GA_Disabled, true}});
    // One call gives one message, even though the gadget is in an open window.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, ui::OM_SET);
    EXPECT_EQ(seen[0].window, opened);
}

TEST_F(GadgetInWindowTest, TheRenderAreaIsTheGadgetsBoxInTheWindowsRastPort)
{
    ui::Window* opened = open();
    ASSERT_NE(opened, nullptr);
    gadget.setWindow(&window);
    EXPECT_EQ(gadget.getWindow(), opened);
    const RenderArea area = gadget.getRenderArea();
    EXPECT_EQ(area.getBitMap(), opened->RPort->bitMap);
    // Width and height are those set in the fixture, 30 by 40, and not the window's 300 by 200.
    EXPECT_EQ(area.getSize().getWidth(), 30u);
    EXPECT_EQ(area.getSize().getHeight(), 40u);
}

TEST_F(GadgetInWindowTest, ActivateMakesTheGadgetActiveInTheOpenWindow)
{
    ASSERT_NE(open(), nullptr);
    gadget.setWindow(&window);
    CallRecorder recorder;
    gadget.activate();
    EXPECT_EQ(recorder.callsNamed("activateGadget").size(), 1u);
}

TEST_F(GadgetInWindowTest, AWindowNotYetOpenOrClosedSinceHasNothingToDrawIn)
{
    struct Case {
        const char* description;
        bool openFirst;
    };
    const Case cases[] = {
        {"the window was not open when the gadget joined it", false},
        {"the window closed after the gadget joined it", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        if (c.openFirst) {
            ASSERT_NE(open(), nullptr);
        }
        // The gadget knows the window in both cases. What counts is whether that window is open at
        // the time of a call, so an earlier window pointer must not be kept.
        gadget.setWindow(&window);
        close();
        seen.clear();
        CallRecorder recorder;
        gadget.render(ui::GREDRAW_REDRAW);
        gadget.refresh();
        gadget.redraw();
        gadget.activate();
        // There is no sensible empty area to return, so this call throws where the four above
        // return quietly.
        EXPECT_THROW(gadget.getRenderArea(), no_window);
        // Checked together with seen: neither a toolkit call nor a message to the gadget's class
        // may happen.
        EXPECT_TRUE(recorder.calls().empty());
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(gadget.getWindow(), nullptr);
    }
}

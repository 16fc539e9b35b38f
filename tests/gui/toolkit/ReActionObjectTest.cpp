/*
 * Checks how toolkit objects turn attribute pairs into ui calls, how gadgets get ids and enter a
 * window's registry, how invalidation climbs the owners, and how window events reach a listener.
 * Most tests build their objects first and start a CallRecorder afterwards, so the calls made
 * during construction stay out of the recording. The window link and the owner link are set
 * separately: attaching works through the window, invalidating through the owner. Tests that need
 * both must set both.
 */
#include "tests/gui/toolkit/TestObjects.h"

#include "gui/toolkit/WindowEvent.h"
#include "gui/toolkit/WindowListener.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/testing/CallRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<uint32_t, uintptr_t>>;
using Names = std::vector<std::string>;
using test::TestGadget;
using test::TestImage;
using test::TestWindow;
using ui::testing::CallRecorder;

// Counted up from TAG_USER, so neither tag can be mistaken for a control tag such as TAG_END,
// which would cut a list short.
constexpr uint32_t A = TAG_USER + 1;
constexpr uint32_t B = TAG_USER + 2;

// Attaches the window and then each gadget in order, as a tree's attach does.
void attachAll(TestWindow& window, const std::vector<TestGadget*>& gadgets)
{
    // The window goes first and each gadget learns its window before its own attach, because a
    // gadget attached without a window gets no new id and is not registered.
    window.attach();
    for (TestGadget* gadget : gadgets) {
        gadget->setWindow(&window);
        gadget->attach();
    }
}

// Gathers the GA_ID values in call order and ignores other tags, so a missing, repeated or
// misplaced id changes the result.
std::vector<uintptr_t> recordedIds(const CallRecorder& recorder)
{
    std::vector<uintptr_t> ids;
    for (const ui::testing::RecordedCall& call : recorder.callsNamed("setGadgetAttrs")) {
        for (const auto& [tag, value] : call.tags) {
            if (tag == ui::GA_ID)
                ids.push_back(value);
        }
    }
    return ids;
}

} // namespace

TEST(ReActionObjectTest, PairsStartingWithTagEndCallNothing)
{
    TestImage image("imageclass");
    TestGadget gadget;
    CallRecorder recorder;
    // The A pair stands behind the terminator and must be ignored. That leaves nothing to set,
    // which has to mean no call at all, not a call with an empty list.
    image.setAttrs({{TAG_END, 0}, {A, 1}});
    image.setAttrs({});
    gadget.setAttrs({{TAG_END, 0}, {A, 1}});
    gadget.setAttrs({});
    EXPECT_TRUE(recorder.calls().empty());
}

TEST(ReActionObjectTest, PairsAreAppliedInOneListInOrder)
{
    struct Case {
        const char* description;
        std::unique_ptr<ReActionObject> object;
        const char* call;
    };
    // The objects are made here, before the loop starts a recorder, so their creation is not
    // counted among the two expected calls.
    Case cases[] = {
        {"an object sets its attributes", std::make_unique<TestImage>("imageclass"), "setAttrs"},
        {"a gadget sets them through its window", std::make_unique<TestGadget>(), "setGadgetAttrs"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.description);
        CallRecorder recorder;
        c.object->setAttrs({{A, 1}, {B, 2}, {TAG_END, 0}});
        // Stops at the middle pair: B=3 is sent, A=4 is not. The A=1 from the previous call must
        // not turn up again either.
        c.object->setAttrs({{B, 3}, {TAG_END, 0}, {A, 4}});
        // An assertion that stops the test, since the lines below index the first two calls.
        ASSERT_EQ(recorder.names(), (Names{c.call, c.call}));
        EXPECT_EQ(recorder.calls()[0].tags, (Pairs{{A, 1}, {B, 2}}));
        EXPECT_EQ(recorder.calls()[1].tags, (Pairs{{B, 3}})) << "the pairs end at the first TAG_END";
        EXPECT_EQ(recorder.calls()[0].cls, ui::objectClass(c.object->getObject()));
    }
}

TEST(ReActionObjectTest, ValuesKeepWholeAddressesAndSignedNumbers)
{
    TestImage image("imageclass");
    int local = 0;
    CallRecorder recorder;
    // Each value has a different source type. The -1 must be sign-extended to the full width of
    // uintptr_t, giving all bits set; passing it through an unsigned 32-bit value would lose the
    // upper half on a 64-bit build.
    image.setAttrs({{A, &local}, {B, -1}, {TAG_USER + 3, true}, {TAG_USER + 4, nullptr}});
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].tags, (Pairs{{A, reinterpret_cast<uintptr_t>(&local)},
                                               {B, ~uintptr_t{0}},
                                               {TAG_USER + 3, 1},
                                               {TAG_USER + 4, 0}}));
}

TEST(ReActionObjectTest, AttachHandsOutIdsFromOneAndAgainAfterInvalidate)
{
    TestWindow window;
    TestGadget first;
    TestGadget second;
    TestGadget third;
    {
        CallRecorder recorder;
        attachAll(window, {&first, &second, &third});
        EXPECT_EQ(recordedIds(recorder), (std::vector<uintptr_t>{1, 2, 3}));
    }
    EXPECT_EQ(first.id(), 1);
    EXPECT_EQ(third.id(), 3);
    EXPECT_EQ(window.findGadget(2), &second);

    // attachAll sets the window but no owner. Without this link the invalidation below would end
    // at the gadget and the window would stay attached.
    third.setOwner(&window);
    third.invalidate();
    EXPECT_FALSE(window.isAttached());
    EXPECT_EQ(window.findGadget(1), nullptr) << "the registry is emptied";

    CallRecorder recorder;
    // Ids follow the order of attaching, not earlier ids: third had 3 and now gets 1, while first
    // moves from 1 to 2. As second is left out, id 3 must find nothing.
    attachAll(window, {&third, &first});
    EXPECT_EQ(recordedIds(recorder), (std::vector<uintptr_t>{1, 2}));
    EXPECT_EQ(window.findGadget(1), &third);
    EXPECT_EQ(window.findGadget(2), &first);
    EXPECT_EQ(window.findGadget(3), nullptr);
}

TEST(ReActionObjectTest, EachWindowWithAnEmptyRegistryStartsAtOne)
{
    TestWindow one;
    TestWindow other;
    TestGadget a;
    TestGadget b;
    TestGadget c;
    attachAll(one, {&a, &b});
    // The other window already holds ids 1 and 2, yet this gadget gets 1, so the same id may exist
    // in two windows.
    attachAll(other, {&c});
    EXPECT_EQ(b.id(), 2);
    EXPECT_EQ(c.id(), 1);
    EXPECT_EQ(other.findGadget(1), &c);
    EXPECT_EQ(one.findGadget(1), &a) << "each window dispatches through its own registry";
}

TEST(ReActionObjectTest, AGadgetWithoutAWindowKeepsItsIdAndIsNotRegistered)
{
    TestWindow window;
    window.attach();
    TestGadget gadget;
    // Set before the recorder starts, so a call seen later could come only from attach.
    gadget.setAttrs({{ui::GA_ID, 7}});
    CallRecorder recorder;
    gadget.attach();
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(gadget.id(), 7);
    // Neither the first free id nor the gadget's own may lead to it, because the attached window
    // was never given to the gadget.
    EXPECT_EQ(window.findGadget(1), nullptr);
    EXPECT_EQ(window.findGadget(7), nullptr);
}

TEST(ReActionObjectTest, AnImageTakesPartInTheWindowButGetsNoId)
{
    TestWindow window;
    window.attach();
    TestImage image("imageclass");
    image.setWindow(&window);
    CallRecorder recorder;
    image.attach();
    // An image has a window like a gadget does, but attaching it sends no GA_ID and leaves id 1
    // unused.
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(image.getReActionWindow(), &window);
    EXPECT_EQ(window.findGadget(1), nullptr);
}

TEST(ReActionObjectTest, InvalidateClimbsThroughEveryOwnerToTheWindow)
{
    class CountingGadget : public TestGadget {
    public:
        void invalidate() override
        {
            ++invalidations;
            // The base version carries the climb on to the owner; without this call it would end
            // here and the outer counters would stay at zero.
            TestGadget::invalidate();
        }
        int invalidations = 0;
    };
    TestWindow window;
    CountingGadget outer;
    CountingGadget inner;
    TestGadget leaf;
    // The chain runs from leaf through inner and outer to the window, so one call on leaf should
    // raise both counters by one.
    outer.setOwner(&window);
    inner.setOwner(&outer);
    leaf.setOwner(&inner);
    attachAll(window, {&outer, &inner, &leaf});
    ASSERT_TRUE(window.isAttached());

    leaf.invalidate();
    EXPECT_EQ(inner.invalidations, 1);
    EXPECT_EQ(outer.invalidations, 1);
    EXPECT_FALSE(window.isAttached());
    EXPECT_EQ(window.findGadget(3), nullptr);

    leaf.invalidate(); // an unattached window has nothing left to drop
    EXPECT_EQ(outer.invalidations, 2);
    EXPECT_FALSE(window.isAttached());
}

TEST(ReActionObjectTest, InvalidateWithoutAnOwnerDoesNothing)
{
    TestGadget gadget;
    CallRecorder recorder;
    // A new gadget has no owner, so the climb ends at once and no ui call is made.
    gadget.invalidate();
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(gadget.getOwner(), nullptr);
}

TEST(ReActionObjectTest, SetWindowReadsTheOpenWindowAndNullClearsAll)
{
    TestWindow window;
    TestGadget gadget;
    {
        CallRecorder recorder;
        gadget.setWindow(&window);
        // Setting a window asks the ui layer for just one thing, the Intuition window behind the
        // object. Clearing it further down needs no query.
        ASSERT_EQ(recorder.names(), Names{"getAttr"});
        EXPECT_EQ(recorder.calls()[0].attribute, ui::WINDOW_Window);
    }
    EXPECT_EQ(gadget.getReActionWindow(), &window);
    EXPECT_EQ(gadget.getWindowObject(), window.getObject());
    EXPECT_EQ(gadget.getWindow(), nullptr) << "a window that is not open has no Intuition window";

    CallRecorder recorder;
    gadget.setWindow(nullptr);
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(gadget.getReActionWindow(), nullptr);
    EXPECT_EQ(gadget.getWindowObject(), nullptr);
    EXPECT_EQ(gadget.getWindow(), nullptr);
}

TEST(ReActionObjectTest, RenderingWithoutAnOpenWindowCallsNothing)
{
    TestWindow window;
    TestGadget gadget;
    // The window is set but never opened, so the gadget has no Intuition window to draw in and all
    // three drawing requests must come to nothing.
    gadget.setWindow(&window);
    CallRecorder recorder;
    gadget.render(1);
    gadget.refresh();
    gadget.redraw();
    EXPECT_TRUE(recorder.calls().empty());
}

TEST(ReActionObjectTest, DestroyingDisposesOnlyAnObjectThatWasMade)
{
    {
        auto gadget = std::make_unique<TestGadget>();
        CallRecorder recorder;
        gadget.reset();
        ASSERT_EQ(recorder.names(), Names{"disposeObject"});
        EXPECT_EQ(recorder.calls()[0].className, "gadgetclass");
    }
    // The cast gives make_unique a typed null to forward as the class name. The wrapper then holds
    // no object, so destroying it must not dispose anything.
    auto empty = std::make_unique<TestGadget>(static_cast<const char*>(nullptr));
    CallRecorder recorder;
    empty.reset();
    EXPECT_TRUE(recorder.calls().empty());
}

namespace {

// Each operation writes its own word next to the event's code, so an event sent to the wrong
// operation shows as a mismatch, such as "closed 300".
class RecordingWindowListener : public WindowListener {
public:
    void windowOpened(WindowEvent& e) override { hear("opened", e); }
    void windowClosed(WindowEvent& e) override { hear("closed", e); }
    void windowActivated(WindowEvent& e) override { hear("activated", e); }
    void windowDeactivated(WindowEvent& e) override { hear("deactivated", e); }

    std::vector<std::string> heard;

private:
    void hear(const char* what, WindowEvent& e) { heard.push_back(what + std::string(" ") + std::to_string(e.getCode())); }
};

} // namespace

TEST(ReActionWindowEventsTest, EachCodeReachesItsOperationAndOthersNone)
{
    struct Case {
        int32_t code;
        std::vector<std::string> heard;
    };
    // The codes 299 and 304 lie just outside the handled range of 300 to 303 and must leave the
    // listener silent.
    const Case cases[] = {
        {299, {}},
        {WindowEvent::OPENED, {"opened 300"}},
        {WindowEvent::CLOSED, {"closed 301"}},
        {WindowEvent::ACTIVATED, {"activated 302"}},
        {WindowEvent::DEACTIVATED, {"deactivated 303"}},
        {304, {}},
    };
    TestWindow window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        RecordingWindowListener listener;
        window.setWindowListener(&listener);
        WindowEvent event(&window, c.code);
        window.sendWindowEvent(event);
        EXPECT_EQ(listener.heard, c.heard);
        EXPECT_EQ(event.getWindow(), &window);
    }
    // The last listener ended with the loop, so the window's pointer to it has to be cleared
    // before another event is sent.
    window.setWindowListener(nullptr);
    WindowEvent opened(&window, WindowEvent::OPENED);
    window.sendWindowEvent(opened); // nobody to tell
}

/*
 * Checks what a CallRecorder keeps of the ui object calls made while it exists: the function's
 * name, the class, the method, the attribute asked for and the tag pairs. The tests make a few
 * calls and compare calls() or names() with the expected list. A recorder notes calls from its
 * construction on, so where a test declares it decides which calls count: an object made before it
 * leaves no entry.
 */
#include "platform/ui/testing/CallRecorder.h"

#include "tests/platform/ui/boopsi/TestClass.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/TagItems.h"

#include <gtest/gtest.h>

namespace {

using Pairs = std::vector<std::pair<uint32_t, uintptr_t>>;
using Names = std::vector<std::string>;

constexpr uint32_t A = TAG_USER + 1;
constexpr uint32_t B = TAG_USER + 2;

TEST(CallRecorderTest, ASetAttrsOfTwoTagsIsOneCallWithBothPairsInOrder)
{
    ui::Object* gadget = ui::newObject(nullptr, "gadgetclass", nullptr);
    ui::testing::CallRecorder recorder;
    // TAG_END only closes the list, so two pairs are expected, not three.
    const TagItem tags[] = {{A, 1}, {B, 2}, {TAG_END, 0}};
    ui::setAttrs(gadget, tags);
    ASSERT_EQ(recorder.calls().size(), 1u);
    const ui::testing::RecordedCall& call = recorder.calls()[0];
    EXPECT_EQ(call.name, "setAttrs");
    EXPECT_EQ(call.className, "gadgetclass");
    EXPECT_EQ(call.method, ui::OM_SET);
    EXPECT_EQ(call.tags, (Pairs{{A, 1}, {B, 2}}));
    ui::disposeObject(gadget);
}

TEST(CallRecorderTest, CallsAreKeptInOrderWithTheirClassMethodAndAttribute)
{
    ui::testing::CallRecorder recorder;
    const TagItem more[] = {{B, 2}, {TAG_DONE, 0}};
    // The recorded pairs are the list after walking it: TAG_IGNORE is dropped and TAG_MORE goes on
    // in the other list, which leaves {A, 1} from here and {B, 2} from there.
    const TagItem creation[] = {{TAG_IGNORE, 0}, {A, 1}, {TAG_MORE, reinterpret_cast<uintptr_t>(more)}};
    ui::Object* image = ui::newObject(nullptr, "imageclass", creation);
    uintptr_t value = 0;
    ui::getAttr(ui::GA_ID, image, &value);
    ui::Msg hit{ui::GM_HITTEST};
    ui::doMethod(image, &hit);
    ui::disposeObject(image);
    ui::newObject(nullptr, "nosuchclass", nullptr);

    EXPECT_EQ(recorder.names(), (Names{"newObject", "getAttr", "doMethod", "disposeObject", "newObject"}))
        << "the layer's own OM_NEW and OM_DISPOSE are not calls";
    const auto& calls = recorder.calls();
    EXPECT_EQ(calls[0].className, "imageclass");
    EXPECT_EQ(calls[0].method, ui::OM_NEW);
    EXPECT_EQ(calls[0].tags, (Pairs{{A, 1}, {B, 2}})) << "the tags as the class sees them";
    EXPECT_EQ(calls[1].attribute, ui::GA_ID);
    EXPECT_EQ(calls[2].method, ui::GM_HITTEST);
    EXPECT_EQ(calls[4].className, "nosuchclass") << "a class asked for by name that is not there";
}

TEST(CallRecorderTest, APrivateDispatcherCallingItsSuperclassIsACall)
{
    // Built before the recorder, so that making the private class does not add to the two calls
    // counted below.
    test::TestClass map("gadgetclass", 0);
    ui::testing::CallRecorder recorder;
    const TagItem tags[] = {{ui::GA_ID, 4}, {TAG_DONE, 0}};
    ui::Object* gadget = ui::newObject(map.get(), nullptr, tags);
    ASSERT_EQ(recorder.calls().size(), 2u);
    EXPECT_EQ(recorder.calls()[0].name, "newObject");
    EXPECT_EQ(recorder.calls()[0].className, "") << "a private class has no name";
    EXPECT_EQ(recorder.calls()[0].cls, map.get());
    EXPECT_EQ(recorder.calls()[1].name, "doSuperMethod");
    EXPECT_EQ(recorder.calls()[1].className, "gadgetclass");
    EXPECT_EQ(recorder.calls()[1].tags, (Pairs{{ui::GA_ID, 4}}));
    ui::disposeObject(gadget);
}

TEST(CallRecorderTest, ARecorderSeesOnlyTheCallsOfItsLifetime)
{
    ui::Object* gadget = nullptr;
    {
        // The inner scope ends this recorder before the object is disposed, so the disposal can
        // only show up in the second one.
        ui::testing::CallRecorder first;
        gadget = ui::newObject(nullptr, "gadgetclass", nullptr);
        EXPECT_EQ(first.names(), Names{"newObject"});
    }
    ui::testing::CallRecorder second;
    ui::disposeObject(gadget);
    EXPECT_EQ(second.names(), Names{"disposeObject"});
    EXPECT_EQ(second.callsNamed("newObject").size(), 0u);
}

} // namespace

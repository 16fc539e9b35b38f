/*
 * Checks that a FaultPlan makes chosen ui calls return their failure result, false or null, and
 * that spent() tells when all planned faults have been used. A fault names a function and, if
 * wanted, a class, then how many matching calls to let through and how many to fail after that.
 * Plans are combined with a CallRecorder to show that a failed call is still recorded.
 */
#include "platform/ui/testing/FaultPlan.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/SysObjects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/testing/CallRecorder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Whether each newObject of the sequence gave an object (each is disposed at once).
std::string madeInTurn(std::initializer_list<const char*> classes)
{
    std::string made;
    for (const char* name : classes) {
        ui::Object* object = ui::newObject(nullptr, name, nullptr);
        made += object ? 'y' : 'n';
        ui::disposeObject(object);
    }
    return made;
}

TEST(FaultPlanTest, APlannedFaultMakesNewObjectReturnNull)
{
    struct Case {
        const char* what;
        std::string className;
        unsigned after;
        unsigned times;
        std::string expected; // for gadget, image, gadget, image
    };
    // In the third row one gadget is let through, the image does not count as a match, and the
    // second gadget, third in the sequence, fails: yyny.
    const Case cases[] = {
        {"the next newObject", "", 0, 1, "nyyy"},
        {"the next newObject of imageclass", "imageclass", 0, 1, "ynyy"},
        {"the second newObject of gadgetclass", "gadgetclass", 1, 1, "yyny"},
        {"two in a row", "", 0, 2, "nnyy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new plan for each case, so no fault is carried over into the next sequence.
        ui::testing::FaultPlan plan;
        plan.fail("newObject", c.className, c.after, c.times);
        EXPECT_EQ(madeInTurn({"gadgetclass", "imageclass", "gadgetclass", "imageclass"}), c.expected);
        EXPECT_TRUE(plan.spent());
    }
}

TEST(FaultPlanTest, EveryCallWithAFailureResultCanBeMadeToFail)
{
    ui::Object* gadget = ui::newObject(nullptr, "gadgetclass", nullptr);
    ui::testing::FaultPlan plan;
    // fail() can be chained; with no class and no counts given, each fault hits the next call of
    // that function, once.
    plan.fail("getAttr").fail("cloneTagItems").fail("makeClass").fail("allocSysObject");
    uintptr_t value = 0;
    EXPECT_FALSE(ui::getAttr(ui::GA_ID, gadget, &value));
    EXPECT_EQ(ui::cloneTagItems(nullptr), nullptr);
    EXPECT_EQ(ui::makeClass(nullptr, "gadgetclass", nullptr, 0), nullptr);
    EXPECT_EQ(ui::allocSysObject(ui::ASOT_HOOK, nullptr), nullptr);
    EXPECT_TRUE(plan.spent());
    EXPECT_TRUE(ui::getAttr(ui::GA_ID, gadget, &value)) << "each failed once";
    ui::disposeObject(gadget);
}

TEST(FaultPlanTest, ACallWithoutAFailureResultIsNeverChosen)
{
    ui::testing::CallRecorder recorder;
    ui::testing::FaultPlan plan;
    // The fault is accepted but never used up, which is why spent() stays false below although
    // disposeObject was called.
    plan.fail("disposeObject");
    ui::Object* gadget = ui::newObject(nullptr, "gadgetclass", nullptr);
    ui::disposeObject(gadget);
    EXPECT_EQ(ui::objectClass(gadget), nullptr) << "disposed all the same";
    EXPECT_FALSE(plan.spent());
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{"newObject", "disposeObject"}));
}

TEST(FaultPlanTest, AFailedCallIsStillRecorded)
{
    ui::testing::CallRecorder recorder;
    ui::testing::FaultPlan plan;
    plan.fail("newObject", "gadgetclass");
    EXPECT_EQ(ui::newObject(nullptr, "gadgetclass", nullptr), nullptr);
    ASSERT_EQ(recorder.callsNamed("newObject").size(), 1u);
    EXPECT_EQ(recorder.calls()[0].className, "gadgetclass");
}

} // namespace

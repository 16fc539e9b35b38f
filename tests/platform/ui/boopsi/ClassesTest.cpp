/*
 * Checks how classes are made, chained, found by name and freed, and how objects come into being
 * through a chain of dispatchers. Most tests build private classes below gadgetclass, either
 * through test::TestClass, which takes an optional dispatcher, or directly with makeClass. A
 * message enters at the object's own class and climbs by doSuperMethod until a class answers it.
 * Objects must be disposed before their class is freed, and subclasses freed before their
 * superclass, because freeClass refuses while either exists.
 */
#include "TestClass.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Image.h"
#include "platform/ui/boopsi/TagItems.h"

#include <gtest/gtest.h>
#include <new>

namespace {

using ui::doSuperMethod;
using ui::IClass;
using ui::Msg;
using ui::Object;

// The instance data of a map-like gadget: its own mirror of GA_ReadOnly and a counter.
struct MapInstance {
    uint32_t ticks;
    // mapDispatch does not write this field, so a test can read it to see that instance data
    // starts zeroed.
    uint16_t dragging;
    uint16_t readOnly;
};

// A dispatcher as a program writes one: OM_NEW to the superclass first, then its own data from
// the creation tags; OM_SET mirrors GA_ReadOnly when the object can tell it; the rest goes up.
uintptr_t mapDispatch(IClass* cls, Object* object, Msg* message)
{
    switch (message->MethodID) {
    case ui::OM_NEW: {
        // The new object is what the superclass returns, so instData below is given made and not
        // object. A null result means that creation failed: there is no instance data to fill, and
        // null goes back to the caller.
        auto* made = reinterpret_cast<Object*>(doSuperMethod(cls, object, message));
        if (made) {
            auto* data = static_cast<MapInstance*>(ui::instData(cls, made));
            const TagItem* tags = static_cast<ui::opSet*>(message)->ops_AttrList;
            data->ticks = static_cast<uint32_t>(ui::getTagData(TAG_USER + 9, 0, tags));
            // OM_NEW fills the mirror from the creation tags itself; the OM_SET branch only keeps
            // it up to date afterwards.
            data->readOnly = static_cast<uint16_t>(ui::getTagData(ui::GA_ReadOnly, 0, tags));
        }
        return reinterpret_cast<uintptr_t>(made);
    }
    case ui::OM_SET: {
        // The superclass must store the new value before getAttr asks for it, or the mirror would
        // keep the old one. Its result is returned unchanged, so the caller still learns what the
        // change requires.
        const uintptr_t result = doSuperMethod(cls, object, message);
        uintptr_t value = 0;
        // When the attribute is unknown, getAttr gives false and the mirror keeps its value,
        // rather than being cleared to the 0 that value starts with.
        if (ui::getAttr(ui::GA_ReadOnly, object, &value))
            static_cast<MapInstance*>(ui::instData(cls, object))->readOnly = static_cast<uint16_t>(value);
        return result;
    }
    default:
        return doSuperMethod(cls, object, message);
    }
}

// cls must be the class that was made with sizeof(MapInstance): instData returns the slice of
// exactly the class it is given.
MapInstance& instance(const test::TestClass& cls, Object* object)
{
    return *static_cast<MapInstance*>(ui::instData(cls.get(), object));
}

TEST(ClassesTest, APrivateGadgetClassReadsItsCreationTagsAfterItsSuperclass)
{
    test::TestClass map("gadgetclass", sizeof(MapInstance), mapDispatch);
    int wrapper = 0;
    const TagItem tags[] = {{ui::GA_ReadOnly, 1},
                            {ui::GA_UserData, reinterpret_cast<uintptr_t>(&wrapper)},
                            {ui::GA_ID, 12},
                            {TAG_USER + 9, 5},
                            {TAG_DONE, 0}};
    Object* object = ui::newObject(map.get(), nullptr, tags);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(instance(map, object).ticks, 5u);
    EXPECT_EQ(instance(map, object).readOnly, 1u);
    EXPECT_EQ(instance(map, object).dragging, 0u) << "instance data starts zeroed";
    ui::Gadget* gadget = ui::gadgetOf(object);
    ASSERT_NE(gadget, nullptr) << "gadgetclass made its part of the object";
    EXPECT_EQ(gadget->UserData, &wrapper);
    EXPECT_EQ(gadget->GadgetID, 12);

    // Creation left the mirror at 1, so a 0 afterwards can only come from the OM_SET branch of
    // mapDispatch.
    const TagItem writable[] = {{ui::GA_ReadOnly, 0}, {TAG_DONE, 0}};
    ui::setAttrs(object, writable);
    EXPECT_EQ(instance(map, object).readOnly, 0u) << "OM_SET went up and came back mirrored";
    ui::disposeObject(object);
}

// The lower slice is filled with ones, then the upper one with zeros. If the slices overlapped,
// the zeros would damage the ones checked at the end; if the lower slice reached into the gadget
// record, Flags or UserData would no longer be zero.
TEST(ClassesTest, ClassLevelsKeepTheirSlicesApart)
{
    test::TestClass lower("gadgetclass", sizeof(uint64_t));
    test::TestClass upper(lower.get(), sizeof(uint64_t));
    Object* object = ui::newObject(upper.get(), nullptr, nullptr);
    ASSERT_NE(object, nullptr);
    *static_cast<uint64_t*>(ui::instData(lower.get(), object)) = ~uint64_t{0};
    *static_cast<uint64_t*>(ui::instData(upper.get(), object)) = 0;
    const ui::Gadget* gadget = ui::gadgetOf(object);
    EXPECT_EQ(gadget->Flags, 0);
    EXPECT_EQ(gadget->UserData, nullptr);
    EXPECT_EQ(*static_cast<uint64_t*>(ui::instData(lower.get(), object)), ~uint64_t{0});
    ui::disposeObject(object);
}

constexpr uint32_t OWN_METHOD = 0x4242;

TEST(ClassesTest, AMethodAClassDoesNotKnowReachesItsSuperclass)
{
    // The lower private class answers its own method; the upper one hands on all it gets.
    test::TestClass lower("gadgetclass", 0, [](IClass* cls, Object* object, Msg* message) -> uintptr_t {
        return message->MethodID == OWN_METHOD ? 77 : doSuperMethod(cls, object, message);
    });
    // Made without a dispatcher, so whatever reaches it goes on to lower. That is how 77 comes
    // back from an object whose own class knows nothing of OWN_METHOD.
    test::TestClass upper(lower.get(), 0);
    test::TestClass onImages("imageclass", 0);
    struct Case {
        const char* what;
        IClass* cls;
        uint32_t method;
        uintptr_t expected;
    };
    const Case cases[] = {
        {"gadgetclass answers a hit test", upper.get(), ui::GM_HITTEST, ui::GMR_GADGETHIT},
        {"gadgetclass does not stay active", upper.get(), ui::GM_GOACTIVE, ui::GMR_NOREUSE},
        {"a private superclass answers its own method", upper.get(), OWN_METHOD, 77},
        {"nobody knows the method: rootclass gives 0", onImages.get(), OWN_METHOD, 0},
        {"imageclass draws nothing", onImages.get(), ui::IM_DRAW, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* object = ui::newObject(c.cls, nullptr, nullptr);
        ASSERT_NE(object, nullptr);
        // One message type serves all rows, IM_DRAW included; only the method number changes and
        // the pointers stay null.
        ui::gpInput message{{c.method}, nullptr, nullptr, nullptr, {0, 0}};
        EXPECT_EQ(ui::doMethod(object, &message), c.expected);
        ui::disposeObject(object);
    }
}

TEST(ClassesTest, ClassesAreMadeOnlyBelowAKnownSuperclass)
{
    IClass stranger{};
    struct Case {
        const char* what;
        const char* name;
        const char* superName;
        IClass* super;
    };
    // Each row has its own reason to be refused. The last one has a valid superclass, so only the
    // taken name can stop it. Since null is expected throughout, there is no class to free.
    const Case cases[] = {
        {"unknown superclass name", nullptr, "nosuchclass", nullptr},
        {"no superclass at all", nullptr, nullptr, nullptr},
        {"a superclass the layer did not make", nullptr, nullptr, &stranger},
        {"a public name that is taken", "gadgetclass", "rootclass", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ui::makeClass(c.name, c.superName, c.super, 4), nullptr);
    }
}

TEST(ClassesTest, APublicPrivateClassIsFoundByNameUntilFreed)
{
    IClass* cls = ui::makeClass("testgadget", "gadgetclass", nullptr, 0);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(ui::findPublicClass("testgadget"), cls);
    Object* object = ui::newObject(nullptr, "testgadget", nullptr);
    EXPECT_TRUE(ui::isInstanceOf(object, ui::findPublicClass("gadgetclass")));
    // The object has to go first, since freeClass would refuse while it exists.
    ui::disposeObject(object);
    EXPECT_TRUE(ui::freeClass(cls));
    EXPECT_EQ(ui::findPublicClass("testgadget"), nullptr);
}

// base is refused twice, first for a living object and then for a subclass, and is freed once both
// are gone. below has to be freed before it.
TEST(ClassesTest, AClassIsFreedOnlyWhenNothingDependsOnIt)
{
    IClass* base = ui::makeClass(nullptr, "gadgetclass", nullptr, 0);
    ASSERT_NE(base, nullptr);
    Object* object = ui::newObject(base, nullptr, nullptr);
    EXPECT_FALSE(ui::freeClass(base)) << "an object of it exists";
    ui::disposeObject(object);
    IClass* below = ui::makeClass(nullptr, nullptr, base, 0);
    EXPECT_FALSE(ui::freeClass(base)) << "a subclass of it exists";
    EXPECT_TRUE(ui::freeClass(below));
    EXPECT_TRUE(ui::freeClass(base));
    EXPECT_FALSE(ui::freeClass(ui::findPublicClass("gadgetclass"))) << "the layer's own class";
    EXPECT_FALSE(ui::freeClass(nullptr));
}

TEST(ClassesTest, ObjectsOfTheLayersClassesByName)
{
    struct Case {
        const char* name;
        bool made;
        bool gadget;
        bool image;
    };
    const Case cases[] = {
        {"gadgetclass", true, true, false},
        {"imageclass", true, false, true},
        {"rootclass", true, false, false},
        {"nosuchclass", false, false, false},
        {nullptr, false, false, false},
    };
    // For the names that make nothing, object is null and still goes through gadgetOf, imageOf and
    // disposeObject, which must accept that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "no class");
        Object* object = ui::newObject(nullptr, c.name, nullptr);
        EXPECT_EQ(object != nullptr, c.made);
        EXPECT_EQ(ui::gadgetOf(object) != nullptr, c.gadget);
        EXPECT_EQ(ui::imageOf(object) != nullptr, c.image);
        ui::disposeObject(object);
    }
}

TEST(ClassesTest, AClassThatRefusesLeavesNoObject)
{
    using Dispatch = test::TestClass::Dispatch;
    struct Case {
        const char* what;
        Dispatch onNew; // what the class does with OM_NEW
        bool throws;
    };
    const Case cases[] = {
        {"refuses before its superclass", [](IClass*, Object*, Msg*) -> uintptr_t { return 0; }, false},
        {"refuses after its superclass made the object",
         [](IClass* cls, Object* object, Msg* message) -> uintptr_t {
             // The superclass's object is dropped without being reported. newObject must still
             // return null and leave no object counted.
             doSuperMethod(cls, object, message);
             return 0;
         },
         false},
        {"disposes what its superclass made",
         [](IClass* cls, Object* object, Msg* message) -> uintptr_t {
             // Here the class has already disposed the object itself, so the clean-up in the layer
             // must not count it off a second time.
             auto* made = reinterpret_cast<Object*>(doSuperMethod(cls, object, message));
             ui::Msg dispose{ui::OM_DISPOSE};
             doSuperMethod(cls, made, &dispose);
             return 0;
         },
         false},
        {"throws after its superclass made the object",
         [](IClass* cls, Object* object, Msg* message) -> uintptr_t {
             doSuperMethod(cls, object, message);
             // The exception must pass through newObject to the caller, with the half-made object
             // cleaned up on the way.
             throw std::bad_alloc();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestClass refusing("gadgetclass", 0, [&c](IClass* cls, Object* object, Msg* message) {
            // Only OM_NEW is replaced. Other methods, OM_DISPOSE among them, still go up, so an
            // object the superclass made can be taken down normally.
            return message->MethodID == ui::OM_NEW ? c.onNew(cls, object, message) : doSuperMethod(cls, object, message);
        });
        if (c.throws)
            EXPECT_THROW(ui::newObject(refusing.get(), nullptr, nullptr), std::bad_alloc);
        else
            EXPECT_EQ(ui::newObject(refusing.get(), nullptr, nullptr), nullptr);
        // The class has to be left with no objects on its count, since a class with objects cannot
        // be freed.
        EXPECT_EQ(refusing.get()->cl_ObjectCount, 0u);
    }
}

// makeClass leaves the class without a dispatcher of its own, yet creation tags must still reach
// gadgetclass, as the ID of 3 shows, and so must the disposal.
TEST(ClassesTest, AClassWithoutADispatcherHandsEverythingOn)
{
    IClass* bare = ui::makeClass(nullptr, "gadgetclass", nullptr, 0);
    const TagItem tags[] = {{ui::GA_ID, 3}, {TAG_DONE, 0}};
    Object* object = ui::newObject(bare, nullptr, tags);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ui::gadgetOf(object)->GadgetID, 3);
    ui::disposeObject(object);
    EXPECT_TRUE(ui::freeClass(bare));
}

} // namespace

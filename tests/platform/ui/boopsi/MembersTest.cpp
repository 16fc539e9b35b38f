/*
 * Checks who owns the members of a container and what happens when either side goes away. The
 * fixture's group class adopts children from its creation tags, owned or merely kept according to
 * the tag, and notes in m_left each child reported by OM_REMMEMBER. Tests build small trees with
 * group, dispose or move parts of them, then ask exists and containerOf what is left. Children
 * that survive must be disposed by the test itself.
 */
#include "TestClass.h"

#include "platform/ui/boopsi/TagItems.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using ui::Object;

constexpr uint32_t ADD_CHILD = TAG_USER + 100;
constexpr uint32_t ADD_KEPT_CHILD = TAG_USER + 101; // a child its container must not dispose

// Containers as layouts are: children come with the creation tags; the members that leave on
// their own are noted.
class MembersTest : public ::testing::Test {
protected:
    MembersTest()
        : m_group("gadgetclass", 0, [this](ui::IClass* cls, Object* object, ui::Msg* message) {
            return dispatch(cls, object, message);
        })
    {
    }

    // The superclass goes first because adoptMember needs the finished container, which for OM_NEW
    // is the result and not object. A null result means there is nothing to adopt into.
    uintptr_t dispatch(ui::IClass* cls, Object* object, ui::Msg* message)
    {
        const uintptr_t result = ui::doSuperMethod(cls, object, message);
        if (message->MethodID == ui::OM_NEW && result) {
            const TagItem* cursor = static_cast<ui::opSet*>(message)->ops_AttrList;
            while (const TagItem* item = ui::nextTagItem(&cursor)) {
                // Both tags adopt the child; the last argument tells whether the container also
                // owns it, true for ADD_CHILD only.
                if (item->ti_Tag == ADD_CHILD || item->ti_Tag == ADD_KEPT_CHILD)
                    ui::adoptMember(reinterpret_cast<Object*>(result), reinterpret_cast<Object*>(item->ti_Data),
                                    item->ti_Tag == ADD_CHILD);
            }
        }
        if (message->MethodID == ui::OM_REMMEMBER)
            m_left.push_back(static_cast<ui::opMember*>(message)->opam_Object);
        return result;
    }

    Object* group(std::initializer_list<std::pair<uint32_t, Object*>> children)
    {
        std::vector<TagItem> tags;
        for (const auto& [tag, child] : children)
            tags.push_back({tag, reinterpret_cast<uintptr_t>(child)});
        // newObject reads the list up to TAG_DONE, so the vector has to be closed by hand, even
        // without children.
        tags.push_back({TAG_DONE, 0});
        return ui::newObject(m_group.get(), nullptr, tags.data());
    }

    static Object* gadget() { return ui::newObject(nullptr, "gadgetclass", nullptr); }
    // Also asked about objects already disposed, for which objectClass must give null.
    static bool exists(Object* object) { return ui::objectClass(object) != nullptr; }

    test::TestClass m_group;
    std::vector<Object*> m_left;
};

// The disposal has to go down the whole tree: outer owns child and inner, and inner owns
// grandchild.
TEST_F(MembersTest, AContainerDisposesTheChildrenItOwns)
{
    Object* child = gadget();
    Object* grandchild = gadget();
    Object* inner = group({{ADD_CHILD, grandchild}});
    Object* outer = group({{ADD_CHILD, child}, {ADD_CHILD, inner}});
    EXPECT_EQ(ui::containerOf(child), outer);
    ui::disposeObject(outer);
    EXPECT_FALSE(exists(child));
    EXPECT_FALSE(exists(inner));
    EXPECT_FALSE(exists(grandchild));
    EXPECT_TRUE(m_left.empty()) << "a container that goes is not told of each child";
}

TEST_F(MembersTest, AChildMarkedNotToBeDisposedSurvivesItsContainer)
{
    Object* kept = gadget();
    Object* owned = gadget();
    Object* layout = group({{ADD_KEPT_CHILD, kept}, {ADD_CHILD, owned}});
    ui::disposeObject(layout);
    EXPECT_FALSE(exists(owned));
    ASSERT_TRUE(exists(kept));
    EXPECT_EQ(ui::containerOf(kept), nullptr) << "it belongs to nobody now";
    ui::disposeObject(kept);
}

TEST_F(MembersTest, DisposingAChildDetachesItFromItsContainer)
{
    Object* first = gadget();
    Object* second = gadget();
    Object* layout = group({{ADD_CHILD, first}, {ADD_CHILD, second}});
    ui::disposeObject(first);
    EXPECT_EQ(m_left, std::vector<Object*>{first}) << "the container was told";
    // Had first stayed among the members, it would be disposed here a second time.
    ui::disposeObject(layout); // must not touch the child that is gone
    EXPECT_FALSE(exists(second));
}

TEST_F(MembersTest, AChildJoiningAnotherContainerLeavesTheFirst)
{
    Object* child = gadget();
    Object* first = group({{ADD_CHILD, child}});
    // Adoption takes the child out of first, which hears of it through OM_REMMEMBER, and the
    // ownership that first had ends there. The new tag gives second none, so the child outlives
    // both.
    Object* second = group({{ADD_KEPT_CHILD, child}});
    EXPECT_EQ(ui::containerOf(child), second);
    EXPECT_EQ(m_left, std::vector<Object*>{child});
    ui::disposeObject(first);
    EXPECT_TRUE(exists(child)) << "the first container owns it no more";
    ui::disposeObject(second);
    EXPECT_TRUE(exists(child)) << "the second one never owned it";
    ui::disposeObject(child);
}

TEST_F(MembersTest, AReleasedChildLeavesQuietly)
{
    Object* child = gadget();
    Object* layout = group({{ADD_CHILD, child}});
    // In contrast to joining another container, releasing sends no OM_REMMEMBER, so m_left stays
    // empty although the child has left.
    ui::releaseMember(child);
    EXPECT_TRUE(m_left.empty());
    EXPECT_EQ(ui::containerOf(child), nullptr);
    ui::disposeObject(layout);
    EXPECT_TRUE(exists(child));
    ui::disposeObject(child);
}

TEST_F(MembersTest, DisposingNothingOrTwiceDoesNothing)
{
    ui::disposeObject(nullptr);
    Object* child = gadget();
    ui::disposeObject(child);
    ui::disposeObject(child);
    EXPECT_FALSE(exists(child));
}

} // namespace

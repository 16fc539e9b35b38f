/*
 * Exercises the built-in gadget and image classes through the public object calls: attributes, the
 * GadgetInfo that gadget methods carry, and notifications sent out through the IDCMP update sink.
 * The attribute tests run one checker over tables, so a new attribute is a new row. The GadgetInfo
 * tests derive a watcher class from gadgetclass whose lambda looks at a message and then hands it
 * to the superclass. The notification tests share a fixture that swaps the sink for the length of
 * a test, copies what arrives and frees the delivered tags.
 */
#include "TestClass.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/IdcmpUpdate.h"
#include "platform/ui/boopsi/Image.h"
#include "platform/ui/boopsi/TagItems.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using ui::Object;

// One row serves both halves of checkAttributes, so its values must hold after creation and after
// a later set alike. readBack differs from value where the class narrows or normalises:
// GA_Selected set to 5 reads 1, GA_ID set to 0x10007 reads 7.
struct AttributeCase {
    const char* what;
    uint32_t tag;
    uintptr_t value;
    uintptr_t readBack;    // what getAttr gives
    uintptr_t invalidates; // what setAttrs gives
    bool (*shows)(Object*); // the record shows the value
};

// Only the address counts: GA_UserData must carry a pointer through unchanged. At namespace scope
// both the table and its captureless lambdas can name it.
int g_wrapper;

// Flags and Activation are compared whole, not by mask, so those rows also fail if a new gadget
// starts with another bit set. A negative position must read back at full width, as uintptr_t(-5).
// Rows whose shows just returns true rest on getAttr and the setAttrs result.
const AttributeCase GADGET_ATTRIBUTES[] = {
    {"GA_Left, negative", ui::GA_Left, uintptr_t(-5), uintptr_t(-5), 1,
     [](Object* o) { return ui::gadgetOf(o)->LeftEdge == -5; }},
    {"GA_Top", ui::GA_Top, 7, 7, 1, [](Object* o) { return ui::gadgetOf(o)->TopEdge == 7; }},
    {"GA_Width", ui::GA_Width, 120, 120, 1, [](Object* o) { return ui::gadgetOf(o)->Width == 120; }},
    {"GA_Height", ui::GA_Height, 30, 30, 1, [](Object* o) { return ui::gadgetOf(o)->Height == 30; }},
    {"GA_Disabled", ui::GA_Disabled, 1, 1, 1,
     [](Object* o) { return ui::gadgetOf(o)->Flags == ui::GFLG_DISABLED; }},
    {"GA_Selected, any non-zero value", ui::GA_Selected, 5, 1, 1,
     [](Object* o) { return ui::gadgetOf(o)->Flags == ui::GFLG_SELECTED; }},
    {"GA_RelVerify", ui::GA_RelVerify, 1, 1, 0,
     [](Object* o) { return ui::gadgetOf(o)->Activation == ui::GACT_RELVERIFY; }},
    {"GA_Immediate", ui::GA_Immediate, 1, 1, 0,
     [](Object* o) { return ui::gadgetOf(o)->Activation == ui::GACT_IMMEDIATE; }},
    {"GA_ID, cut to 16 bits", ui::GA_ID, 0x10007, 7, 0,
     [](Object* o) { return ui::gadgetOf(o)->GadgetID == 7; }},
    {"GA_UserData", ui::GA_UserData, reinterpret_cast<uintptr_t>(&g_wrapper),
     reinterpret_cast<uintptr_t>(&g_wrapper), 0,
     [](Object* o) { return ui::gadgetOf(o)->UserData == &g_wrapper; }},
    {"GA_ReadOnly", ui::GA_ReadOnly, 1, 1, 1, [](Object*) { return true; }},
    {"ICA_TARGET", ui::ICA_TARGET, ui::ICTARGET_IDCMP, ui::ICTARGET_IDCMP, 0, [](Object*) { return true; }},
};

// Each image attribute here expects 1 from setAttrs, the pens included, while for gadgets some
// attributes expect 0.
const AttributeCase IMAGE_ATTRIBUTES[] = {
    {"IA_Left", ui::IA_Left, 3, 3, 1, [](Object* o) { return ui::imageOf(o)->LeftEdge == 3; }},
    {"IA_Top, negative", ui::IA_Top, uintptr_t(-2), uintptr_t(-2), 1,
     [](Object* o) { return ui::imageOf(o)->TopEdge == -2; }},
    {"IA_Width", ui::IA_Width, 16, 16, 1, [](Object* o) { return ui::imageOf(o)->Width == 16; }},
    {"IA_Height", ui::IA_Height, 9, 9, 1, [](Object* o) { return ui::imageOf(o)->Height == 9; }},
    {"IA_FGPen", ui::IA_FGPen, 2, 2, 1, [](Object*) { return true; }},
    {"IA_BGPen", ui::IA_BGPen, 3, 3, 1, [](Object*) { return true; }},
};

// Uses a separate object for each half: the second one is made without tags, so its value can only
// come from setAttrs.
void checkAttributes(const char* className, const AttributeCase* begin, const AttributeCase* end)
{
    for (const AttributeCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->what);
        const TagItem tags[] = {{c->tag, c->value}, {TAG_DONE, 0}};
        // At creation.
        Object* made = ui::newObject(nullptr, className, tags);
        // shows reads through the object's record, so a failed creation ends the check here and
        // skips the remaining rows.
        ASSERT_NE(made, nullptr);
        uintptr_t read = 0;
        EXPECT_TRUE(ui::getAttr(c->tag, made, &read));
        EXPECT_EQ(read, c->readBack);
        EXPECT_TRUE(c->shows(made));
        ui::disposeObject(made);
        // Later, with what the change makes necessary.
        Object* changed = ui::newObject(nullptr, className, nullptr);
        EXPECT_EQ(ui::setAttrs(changed, tags), c->invalidates);
        // read still holds the first object's value, so the returned true is what tells that
        // getAttr answered for this object too.
        EXPECT_TRUE(ui::getAttr(c->tag, changed, &read));
        EXPECT_EQ(read, c->readBack);
        EXPECT_TRUE(c->shows(changed));
        ui::disposeObject(changed);
    }
}

TEST(BuiltinClassesTest, GadgetClassAttributes)
{
    checkAttributes("gadgetclass", std::begin(GADGET_ATTRIBUTES), std::end(GADGET_ATTRIBUTES));
}

TEST(BuiltinClassesTest, ImageClassAttributes)
{
    checkAttributes("imageclass", std::begin(IMAGE_ATTRIBUTES), std::end(IMAGE_ATTRIBUTES));
}

// Callers such as a dispatcher mirroring an attribute depend on both halves of this: false for an
// unknown attribute, and their storage left as it was. The preset 99 makes a stray write visible.
TEST(BuiltinClassesTest, GetAttrFailsForWhatTheClassesDoNotKnow)
{
    Object* gadget = ui::newObject(nullptr, "gadgetclass", nullptr);
    Object* image = ui::newObject(nullptr, "imageclass", nullptr);
    struct Case {
        const char* what;
        Object* object;
        uint32_t attribute;
    };
    const Case cases[] = {
        {"an image attribute of a gadget", gadget, ui::IA_BGPen},
        {"a gadget attribute of an image", image, ui::GA_ReadOnly},
        {"an attribute nobody has", gadget, TAG_USER + 77},
        {"no object", nullptr, ui::GA_ID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uintptr_t storage = 99;
        EXPECT_FALSE(ui::getAttr(c.attribute, c.object, &storage));
        EXPECT_EQ(storage, 99u) << "nothing stored";
    }
    ui::disposeObject(gadget);
    ui::disposeObject(image);
}

TEST(BuiltinClassesTest, UpdatesSetAttributesAsOMSetDoes)
{
    Object* gadget = ui::newObject(nullptr, "gadgetclass", nullptr);
    const TagItem tags[] = {{ui::GA_Selected, 1}, {TAG_DONE, 0}};
    // The members are method, attribute list, GadgetInfo and flags. Neither the missing GadgetInfo
    // nor the interim flag may keep the attribute from being set, and the result is the same 1
    // that OM_SET gives for GA_Selected.
    ui::opUpdate update{{ui::OM_UPDATE}, tags, nullptr, ui::OPUF_INTERIM};
    EXPECT_EQ(ui::doMethod(gadget, &update), 1u);
    EXPECT_EQ(ui::gadgetOf(gadget)->Flags, ui::GFLG_SELECTED);
    ui::disposeObject(gadget);
}

// The window of the GadgetInfo each method of a gadget arrives with, by method.
struct GadgetInfoCase {
    const char* what;
    uint32_t method;
    ui::GadgetInfo** (*slot)(ui::Msg*);                         // where the message keeps it
    bool (*sendLeavesItAsItWas)(Object*, ui::Window*, uint32_t); // doGadgetMethod with a fresh message
};

// With the member pointer as a template argument, each instantiation is a plain function whose
// address fits a table row. The downcast holds only for a message that really is a Message, so
// callers compare MethodID first.
template <typename Message, ui::GadgetInfo* Message::*Field>
ui::GadgetInfo** slotOf(ui::Msg* message)
{
    return &(static_cast<Message*>(message)->*Field);
}

// The message starts zeroed, so its GadgetInfo field is null. doGadgetMethod must show the class a
// filled field during the call and leave null behind in the caller's message; the result tells
// whether it did.
template <typename Message, ui::GadgetInfo* Message::*Field>
bool sendLeavesItAsItWas(Object* gadget, ui::Window* window, uint32_t method)
{
    Message message{};
    message.MethodID = method;
    ui::doGadgetMethod(gadget, window, nullptr, &message);
    return message.*Field == nullptr;
}

// Takes Message and Field once for both functions, so a row cannot send one message type and look
// for the GadgetInfo in another.
template <typename Message, ui::GadgetInfo* Message::*Field>
constexpr GadgetInfoCase gadgetInfoCase(const char* what, uint32_t method)
{
    return {what, method, slotOf<Message, Field>, sendLeavesItAsItWas<Message, Field>};
}

const GadgetInfoCase GADGET_INFO_CASES[] = {
    gadgetInfoCase<ui::gpHitTest, &ui::gpHitTest::gpht_GInfo>("GM_HITTEST", ui::GM_HITTEST),
    gadgetInfoCase<ui::gpRender, &ui::gpRender::gpr_GInfo>("GM_RENDER", ui::GM_RENDER),
    gadgetInfoCase<ui::gpInput, &ui::gpInput::gpi_GInfo>("GM_GOACTIVE", ui::GM_GOACTIVE),
    gadgetInfoCase<ui::gpInput, &ui::gpInput::gpi_GInfo>("GM_HANDLEINPUT", ui::GM_HANDLEINPUT),
    gadgetInfoCase<ui::gpGoInactive, &ui::gpGoInactive::gpgi_GInfo>("GM_GOINACTIVE", ui::GM_GOINACTIVE),
    gadgetInfoCase<ui::opSet, &ui::opSet::ops_GInfo>("OM_SET", ui::OM_SET),
    gadgetInfoCase<ui::opUpdate, &ui::opUpdate::opu_GInfo>("OM_UPDATE", ui::OM_UPDATE),
    gadgetInfoCase<ui::opUpdate, &ui::opUpdate::opu_GInfo>("OM_NOTIFY", ui::OM_NOTIFY),
};

TEST(BuiltinClassesTest, GadgetMethodsGetTheGadgetInfoOfTheirWindow)
{
    // Null while the gadget is created, so nothing is recorded until the loop picks a row. Both
    // variables are declared before watcher because its lambda refers to them for as long as the
    // class lives.
    const GadgetInfoCase* current = nullptr;
    ui::Window* seen = nullptr;
    test::TestClass watcher("gadgetclass", 0, [&](ui::IClass* cls, Object* object, ui::Msg* message) {
        if (current && message->MethodID == current->method) {
            ui::GadgetInfo* info = *current->slot(message);
            seen = info ? info->gi_Window : nullptr;
        }
        return ui::doSuperMethod(cls, object, message);
    });
    Object* gadget = ui::newObject(watcher.get(), nullptr, nullptr);
    int windowRecord = 0;
    auto* window = reinterpret_cast<ui::Window*>(&windowRecord); // only compared, never used
    for (const GadgetInfoCase& c : GADGET_INFO_CASES) {
        SCOPED_TRACE(c.what);
        current = &c;
        // Without this reset, a method that failed to reach the watcher would pass on the window
        // left by the row before.
        seen = nullptr;
        EXPECT_TRUE(c.sendLeavesItAsItWas(gadget, window, c.method)) << "the caller's message is as it was";
        EXPECT_EQ(seen, window);
    }
    current = nullptr;
    ui::disposeObject(gadget);
}

TEST(BuiltinClassesTest, SetGadgetAttrsGivesAGadgetInfoOnlyWithAWindow)
{
    // Gets one entry for each OM_SET. The final comparison expects exactly two, so creating the
    // gadget must not send an OM_SET of its own.
    std::vector<ui::Window*> seen;
    test::TestClass watcher("gadgetclass", 0, [&seen](ui::IClass* cls, Object* object, ui::Msg* message) {
        if (message->MethodID == ui::OM_SET) {
            ui::GadgetInfo* info = static_cast<ui::opSet*>(message)->ops_GInfo;
            seen.push_back(info ? info->gi_Window : nullptr);
        }
        return ui::doSuperMethod(cls, object, message);
    });
    Object* gadget = ui::newObject(watcher.get(), nullptr, nullptr);
    int windowRecord = 0;
    auto* window = reinterpret_cast<ui::Window*>(&windowRecord);
    const TagItem tags[] = {{ui::GA_Disabled, 1}, {TAG_DONE, 0}};
    EXPECT_EQ(ui::setGadgetAttrs(gadget, window, nullptr, tags), 1u);
    // Without a window the attributes are still set, but the message arrives with a null
    // GadgetInfo, recorded as the second entry.
    ui::setGadgetAttrs(gadget, nullptr, nullptr, tags);
    EXPECT_EQ(seen, (std::vector<ui::Window*>{window, nullptr}));
    EXPECT_EQ(ui::gadgetOf(gadget)->Flags, ui::GFLG_DISABLED);
    ui::disposeObject(gadget);
}

// The notifications that reached the windows, their tags copied out.
struct Delivered {
    ui::Window* window;
    Object* gadget;
    std::vector<std::pair<uint32_t, uintptr_t>> tags;
    uint32_t flags;
    // For comparison only: the sink has freed the list by the time a test looks at this.
    const TagItem* address;
};

// Setting a sink hands back the one it replaces. TearDown must put that one back, since the lambda
// installed here captures this and would otherwise outlive the fixture.
class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = ui::setIdcmpUpdateSink([this](const ui::IdcmpUpdate& update) {
            Delivered d{update.window, update.gadget, {}, update.flags, update.tags};
            // Walks the raw pairs instead of using nextTagItem, so a control tag left in the
            // delivered list would land in d.tags and fail the comparison.
            for (const TagItem* t = update.tags; t->ti_Tag != TAG_DONE; ++t)
                d.tags.emplace_back(t->ti_Tag, t->ti_Data);
            m_delivered.push_back(d);
            // The receiver owns the delivered tags and frees them, after the pairs have been
            // copied out.
            ui::freeTagItems(update.tags);
        });
    }
    void TearDown() override { ui::setIdcmpUpdateSink(std::move(m_previous)); }

    std::vector<Delivered> m_delivered;
    ui::IdcmpUpdateSink m_previous;
};

TEST_F(NotificationTest, ANotificationOfAGadgetAimedAtIdcmpGoesToItsWindowAsACopy)
{
    int windowRecord = 0;
    auto* window = reinterpret_cast<ui::Window*>(&windowRecord);
    ui::GadgetInfo info{};
    info.gi_Window = window;
    const TagItem aimed[] = {{ui::ICA_TARGET, ui::ICTARGET_IDCMP}, {TAG_DONE, 0}};
    const TagItem notification[] = {{TAG_USER + 1, 0x1234}, {TAG_USER + 2, 4}, {TAG_DONE, 0}};
    struct Case {
        const char* what;
        const TagItem* creation;
        ui::GadgetInfo* info;
        uint32_t flags;
        bool delivered;
    };
    // Delivery needs both an IDCMP target and a GadgetInfo. Each of the last two rows takes one of
    // them away and expects a result of 0 and an empty m_delivered; the interim flag only travels
    // along.
    const Case cases[] = {
        {"aimed at IDCMP, interim", aimed, &info, ui::OPUF_INTERIM, true},
        {"aimed at IDCMP, final", aimed, &info, 0, true},
        {"no target", nullptr, &info, 0, false},
        {"no GadgetInfo: no window to tell", aimed, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_delivered.clear();
        Object* gadget = ui::newObject(nullptr, "gadgetclass", c.creation);
        ui::opUpdate notify{{ui::OM_NOTIFY}, notification, c.info, c.flags};
        EXPECT_EQ(ui::doMethod(gadget, &notify), c.delivered ? 1u : 0u);
        // Fatal on a mismatch, because the checks below index the first entry.
        ASSERT_EQ(m_delivered.size(), c.delivered ? 1u : 0u);
        if (c.delivered) {
            EXPECT_EQ(m_delivered[0].window, window);
            EXPECT_EQ(m_delivered[0].gadget, gadget);
            EXPECT_EQ(m_delivered[0].flags, c.flags);
            EXPECT_EQ(m_delivered[0].tags, (std::vector<std::pair<uint32_t, uintptr_t>>{{TAG_USER + 1, 0x1234}, {TAG_USER + 2, 4}}));
            EXPECT_NE(m_delivered[0].address, notification) << "a copy, not the sender's list";
        }
        ui::disposeObject(gadget);
    }
}

TEST_F(NotificationTest, APrivateGadgetNotifiesThroughItsSuperclass)
{
    // As a map gadget does: OM_NOTIFY to the superclass with the GadgetInfo of the render.
    test::TestClass map("gadgetclass", 0, [](ui::IClass* cls, Object* object, ui::Msg* message) -> uintptr_t {
        if (message->MethodID != ui::GM_RENDER)
            return ui::doSuperMethod(cls, object, message);
        auto* render = static_cast<ui::gpRender*>(message);
        const TagItem tags[] = {{TAG_USER + 2, static_cast<uintptr_t>(render->gpr_Redraw)}, {TAG_DONE, 0}};
        ui::opUpdate notify{{ui::OM_NOTIFY}, tags, render->gpr_GInfo, 0};
        // Going to the superclass keeps this lambda from being entered again for the notification.
        // tags lives in this call's frame, so what the sink receives and frees has to be a copy.
        ui::doSuperMethod(cls, object, &notify);
        return 1;
    });
    const TagItem aimed[] = {{ui::ICA_TARGET, ui::ICTARGET_IDCMP}, {TAG_DONE, 0}};
    Object* gadget = ui::newObject(map.get(), nullptr, aimed);
    int windowRecord = 0;
    auto* window = reinterpret_cast<ui::Window*>(&windowRecord);
    // The GadgetInfo starts null. doGadgetMethod fills it in for the call, the lambda passes it on
    // in its OM_NOTIFY, and so the notification finds its window. GREDRAW_UPDATE travels as the
    // tag's value and arrives as 2.
    ui::gpRender render{{ui::GM_RENDER}, nullptr, nullptr, ui::GREDRAW_UPDATE};
    EXPECT_EQ(ui::doGadgetMethod(gadget, window, nullptr, &render), 1u);
    ASSERT_EQ(m_delivered.size(), 1u);
    EXPECT_EQ(m_delivered[0].window, window);
    EXPECT_EQ(m_delivered[0].tags, (std::vector<std::pair<uint32_t, uintptr_t>>{{TAG_USER + 2, 2}}));
    ui::disposeObject(gadget);
}

} // namespace
